// What starting the game and an idle frame at home cost.

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "data/vocabulary/item_keys.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"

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

// Runs frames without drawing for as long as the benchmark asks, counting allocations and game time.
void MeasureFrames(benchmark::State& state, ScriptedRun& run) {
  const std::int64_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) run.Frames();
  const auto allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocations"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["game seconds"] = Counter(ScriptedRun::kStep, Counter::kIsIterationInvariantRate);
}

// The same with every frame drawn, counting what the last one drew.
void MeasureDrawnFrames(benchmark::State& state, ScriptedRun& run) {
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

void HomeFrameWithoutDrawing(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path()});
  run.Boot();
  run.Wait(kSettleSeconds);
  MeasureFrames(state, run);
}
BENCHMARK(HomeFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The processor time is that of all threads, so it includes drawing in software.
void HomeFrame(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path()});
  run.Boot();
  run.Wait(kSettleSeconds);
  screen().quality = static_cast<int>(state.range(0));
  MeasureDrawnFrames(state, run);
}
BENCHMARK(HomeFrame)
    ->ArgName("quality")
    ->DenseRange(0, Screen::kHighestQuality)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A late game: every tile of the last castle's allowance raised, and 120 items of every kind on them.
constexpr int kFullBoardTiles = 127;
constexpr int kFullBoardItems = 120;

// Template keys, taken in turn: resources at each level, tools, the villager, troops, walls, relics,
// decorations, heroes, equipment and buildings.
constexpr int kFullBoardKinds[] = {
    10031, 10032, 10033, 10034, 10035, 10036, 10037, 10038, 10051, 10052, 10053, 10054, 10055, 10056, 10041,
    10042, 10043, 10044, 10061, 10062, 10063, 10011, 10012, 10021, 11011, 11031, 11061, 11081, 12001, 12501,
    12502, 12511, 12531, 12601, 12681, 13001, 13011, 13041, 14001, 14012, 14023, 14034, 15001, 15012, 15033,
    15044, 16001, 16012, 16023, 16042, 70001, 70002, 70004, 80001, 80008, 80017, 8033,  8044,  8025};

Json FullBoardProfile() {
  constexpr int kCastleLevel = 8;
  Json::Object statuses;
  for (const auto& [building, level] : {std::pair{801, kCastleLevel}, {802, 5}, {803, 3}, {804, 4}, {808, 1}})
    statuses.emplace_back(std::to_string(building), Json{{"itemId", building}, {"level", level}});
  // The castle and the pier stand where a new game has them.
  const auto at = [](Vector2Int tile) { return std::to_string(ItemKeys::ConvertVectorToPositionKey(tile)); };
  Json::Object board{
      {at(GameParameters::Castle_Start_Position), ItemKeys::GeneratePrefabKey(801, kCastleLevel)},
      {at(GameParameters::Pier_Start_Position), ItemKeys::GeneratePrefabKey(808, 1)}};
  Json profile{{"introStep", 14},
               {"normalBox", 10},
               {"unlockedTiles", kFullBoardTiles},
               {"itemStatusMap", statuses},
               {"gridMap", board}};
  // The other items go on the free tiles that the islands show for that profile, in their order.
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path(), .profile = profile});
  run.Boot();
  std::size_t kind = 0;
  for (const Ref<IslandBlock>& tile : DragBlockManager::instance->availableIslandList) {
    if (board.size() == kFullBoardItems) break;
    if (tile->IsFree())
      board.emplace_back(std::to_string(tile->PositionKey),
                         kFullBoardKinds[kind++ % std::size(kFullBoardKinds)]);
  }
  profile["gridMap"] = std::move(board);
  return profile;
}

void FullBoardFrameWithoutDrawing(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path(), .profile = FullBoardProfile()});
  run.Boot();
  run.Wait(kSettleSeconds);
  MeasureFrames(state, run);
  state.counters["items"] = static_cast<double>(world().FindAll<DragBlock>().size());
}
BENCHMARK(FullBoardFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void FullBoardFrame(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path(), .profile = FullBoardProfile()});
  run.Boot();
  run.Wait(kSettleSeconds);
  screen().quality = 3;
  MeasureDrawnFrames(state, run);
}
BENCHMARK(FullBoardFrame)->Iterations(60)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
