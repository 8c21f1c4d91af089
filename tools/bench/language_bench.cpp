// What a start costs in a language: the time to a settled home screen with its labels laid out, the memory
// that the start leaves in use, and how many faces it opened. A language without its texts starts in
// English, which the "own texts" counter shows.

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "engine/text/fonts.h"
#include "engine/ui/inspection.h"
#include "services/texts/game_language_manager.h"

using namespace engine;
using benchmark::Counter;

namespace {

void StartIn(benchmark::State& state, LanguageType language) {
  double heap = 0, resident = 0, faces = 0, ownTexts = 0;
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    const TemporaryFolder home;
    const double heapBefore = HeapInUse(), residentBefore = Resident();
    state.ResumeTiming();
    {
      ScriptedRun run(
          {.home = home.path(), .language = language, .profile = Json::Parse(R"({"introStep": 25})")});
      run.Boot();
      run.Wait(1);
      benchmark::DoNotOptimize(VisibleLabels());
      state.PauseTiming();
      heap = HeapInUse() - heapBefore;
      resident = std::max(resident, Resident() - residentBefore);
      faces = 0;
      for (int face = 0; face <= static_cast<int>(Typeface::TraditionalChinese); ++face)
        faces += fonts().IsOpen(static_cast<Typeface>(face));
      ownTexts = GameLanguageManager::ShownLanguage() == language;
    }
    state.ResumeTiming();
  }
  state.counters["heap MB"] = heap / 1e6;
  state.counters["resident MB"] = resident / 1e6;
  state.counters["faces"] = faces;
  state.counters["own texts"] = ownTexts;
}

// The resident growth is that of the first start in the process: run each language alone for it, as in
// --benchmark_filter=Start/Japanese.
BENCHMARK_CAPTURE(StartIn, English, LanguageType::English)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartIn, Japanese, LanguageType::Japanese)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
