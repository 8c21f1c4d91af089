// What a frame costs while the ranking ladder's hundred rows scroll by at a brisk finger's pace.

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "engine/core/screen.h"
#include "meta/ranking/sim_ranking.h"

using namespace engine;
using benchmark::Counter;

namespace {

// The argument is how far the list moves in each frame, in units of the reference screen: 36 brings a new
// row every four frames, 15 rows a second; 0 shows what the still ladder costs.
void Scroll(benchmark::State& state, bool drawn) {
  const auto perFrame = static_cast<float>(state.range(0));
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path(), .profile = Json::Parse(R"({"introStep": 25})")});
  run.Boot();
  run.Wait(3);
  QN_SimRanking::instance()->Wakeup();
  run.Wait(2);
  RecyclingList& list = *QN_SimRanking::_instance->_scrollController->myScroller;
  screen().quality = 3;
  const auto frame = [&] {
    // Down to the last row, and back to the top in one go.
    const float next = list.offset().y + perFrame;
    list.ScrollTo(Vec2(0, next > list.range().y ? 0 : next));
    run.Frames();
    if (!drawn) return;
    run.renderer().Draw();
    run.renderer().Finish();
  };
  for (int i = 0; i < 10; ++i) frame();
  const std::int64_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) frame();
  state.counters["allocations"] =
      Counter(static_cast<double>(AllocationCount() - before), Counter::kAvgIterations);
  if (drawn) {
    state.counters["draw calls"] = run.renderer().lastFrame().drawCalls;
    state.counters["triangles"] = run.renderer().lastFrame().triangles;
  }
}

void LadderScrollWithoutDrawing(benchmark::State& state) { Scroll(state, false); }
BENCHMARK(LadderScrollWithoutDrawing)->ArgName("units")->Arg(0)->Arg(36)->Unit(benchmark::kMicrosecond);

// The processor time is that of all threads, so it includes drawing in software.
void LadderScroll(benchmark::State& state) { Scroll(state, true); }
BENCHMARK(LadderScroll)
    ->ArgName("units")
    ->Arg(0)
    ->Arg(36)
    ->Iterations(240)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
