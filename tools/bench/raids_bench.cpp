// Whether raids in a row leave memory behind: fifty raids, each landed by touch and fought to its end, then
// home by the result panel's button. The heap and the resident pages are read at home after raids 1, 10, 25
// and 50; a frame is drawn now and then, so that what the renderer keeps for a scene is counted too.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocations.h"
#include "common/autoplay.h"
#include "common/temporary_folder.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr int kRaids = 50;
constexpr int kRaidMaps = 30;
constexpr int kMeasuredAfter[] = {1, 10, 25, 50};
constexpr float kDrawnEvery = 5;  // battle seconds
constexpr double kPanelLimit = 20;
constexpr double kHomeSettles = 3;

// After the battle has ended: the result panel's button, and the home islands once they have settled.
void GoHome(Pilot& run) {
  for (double waited = 0; !run.CanTap("HomeButton"); waited += 0.25) {
    if (waited > kPanelLimit) throw std::runtime_error("the result panel never offers the way home");
    run.Wait(0.25);
  }
  run.Tap("HomeButton");
  for (double waited = 0; world().sceneName() != "MainGame"; waited += 0.25) {
    if (waited > kPanelLimit) throw std::runtime_error("the way home never reaches the home islands");
    run.Wait(0.25);
  }
  run.Wait(kHomeSettles);
  run.renderer().Draw();
  run.renderer().Finish();
}

void RaidsInARow(benchmark::State& state) {
  for ([[maybe_unused]] auto iteration : state) {
    const TemporaryFolder home;
    Pilot run({.home = home.path()});
    run.Boot();
    screen().quality = 3;
    std::size_t measured = 0;
    for (int raid = 1; raid <= kRaids; ++raid) {
      const std::string map = std::to_string(100000 + (raid - 1) % kRaidMaps + 1);
      float drawnAt = 0;
      PlayBattle(run, map, PartyFor(map), static_cast<std::uint64_t>(raid), [&](float seconds) {
        if (seconds < drawnAt + kDrawnEvery) return;
        drawnAt = seconds;
        run.renderer().Draw();
        run.renderer().Finish();
      });
      GoHome(run);
      if (measured < std::size(kMeasuredAfter) && raid == kMeasuredAfter[measured]) {
        state.counters["heap MB " + std::to_string(raid)] = HeapInUse() / 1e6;
        state.counters["resident MB " + std::to_string(raid)] = Resident() / 1e6;
        ++measured;
      }
    }
  }
}
BENCHMARK(RaidsInARow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
