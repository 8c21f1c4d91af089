// What starting the game and an idle frame at home cost.

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "engine/core/screen.h"

using namespace engine;
using benchmark::Counter;

namespace {

// Long enough for entrance animations to end and for pools to reach their size.
constexpr float kSettleSeconds = 10;

void StartToHome(benchmark::State& state) {
  const TemporaryFolder home;
  for ([[maybe_unused]] auto iteration : state) ScriptedRun({.home = home.path()}).Boot();
}
BENCHMARK(StartToHome)->Unit(benchmark::kMillisecond);

void HomeFrameWithoutDrawing(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path()});
  run.Boot();
  run.Wait(kSettleSeconds);
  const std::int64_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) run.Frames();
  const auto allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocations"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["game seconds"] = Counter(ScriptedRun::kStep, Counter::kIsIterationInvariantRate);
}
BENCHMARK(HomeFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The processor time is that of all threads, so it includes drawing in software.
void HomeFrame(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path()});
  run.Boot();
  run.Wait(kSettleSeconds);
  screen().quality = static_cast<int>(state.range(0));
  const auto frame = [&run] {
    run.Frames();
    run.renderer().Draw();
    run.renderer().Finish();
  };
  for (int i = 0; i < 10; ++i) frame();
  const std::int64_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) frame();
  const auto allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocations"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["draw calls"] = run.renderer().lastFrame().drawCalls;
  state.counters["triangles"] = run.renderer().lastFrame().triangles;
}
BENCHMARK(HomeFrame)
    ->ArgName("quality")
    ->DenseRange(0, Screen::kHighestQuality)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
