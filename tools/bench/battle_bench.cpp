// What a raid's frame costs with many units: a real map, a party landed from the ship on its landing points,
// and enemy troops placed over the town, half the units a side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/prepare/ready_go.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "bench/allocations.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "data/profile/user_profile.h"
#include "engine/core/screen.h"
#include "engine/navigation/nav_grid.h"
#include "engine/navigation/walk_map.h"
#include "engine/scene/world.h"
#include "services/common_util.h"

using namespace engine;
using benchmark::Counter;

namespace {

// The hardest raid: a narrow isle packed with walls and a town at its highest levels.
constexpr std::string_view kMap = "100025";
constexpr int kLevel = 3;  // of every troop, own and enemy
constexpr double kArrivalLimit = 10;
// From the last landing: the units reach the town and fight in it, and the castle still stands.
constexpr std::int64_t kFrames = 1500;
// Before the drawn frames are counted: the sides have met.
constexpr double kDrawnAfter = 12;
// The spacing of the spots on the walkable ground that enemy troops are spread over.
constexpr float kEnemySpacing = 0.5f;

Json BattleProfile() {
  Json heroes = Json::Object();
  for (int hero = ItemType::ArcherFox; hero <= ItemType::ArcherFox + 5; ++hero)
    heroes[std::to_string(hero)] = Json{{"itemId", hero}, {"level", 17}, {"star", 3}};
  Json statuses = Json::Object();
  statuses[std::to_string(ItemType::Ship)] = Json{{"itemId", static_cast<int>(ItemType::Ship)}, {"level", 8}};
  return Json{{"introStep", 30}, {"userLevel", 9}, {"itemStatusMap", statuses}, {"heroStatusMap", heroes}};
}

// The six heroes, then every kind of own troop in turn.
std::vector<ItemPair> Party(int count) {
  std::vector<ItemPair> party;
  for (int i = 0; i < count; ++i) {
    const int kinds = ItemType::FireDragon - ItemType::RabbitWarrior + 1;
    const int id = i < 6 ? ItemType::ArcherFox + i : ItemType::RabbitWarrior + (i - 6) % kinds;
    ItemPair unit;
    unit.itemType = static_cast<ItemType>(id);
    unit.itemId = id;
    unit.itemLv = CommonUtil::CheckIfHero(id) ? 1 : kLevel;
    unit.heroStar = CommonUtil::CheckIfHero(id) ? UserProfile::GetHeroStar(id) : 0;
    unit.posKey = CommonUtil::ConvertVectorToPositionKey(i % 10, i / 10);
    party.push_back(unit);
  }
  return party;
}

bool IsTroop(const Ref<KY_BattleSuperBase>& entry) {
  const auto* unit = entry.As<KY_AStarBase>().get();
  return unit && unit->myType == MyTypeEnum::Enemy && !CommonUtil::CheckIfWall(unit->myId);
}

class Raid {
 public:
  // `units` fight, half a side; the map's own guards count among the enemies.
  explicit Raid(int units) {
    run_.Boot();
    KY_SpawnHeroManager::battleHeros = Party(units / 2);
    KY_ReadyGoBattleManager::startFrom = ItemType::Ship;
    KY_Finish::isBossMission = false;
    world().LoadScene(std::string(kMap));
    run_.Frames(2);
    KY_BattleManager& battle = *KY_BattleManager::instance;
    const Ref<Object> points = QN_WorldSpaceCanvas::instance->PlayerSpawnPt;
    for (double waited = 0; battle.isPause || !points->activeInHierarchy(); waited += ScriptedRun::kStep) {
      if (waited > kArrivalLimit) throw std::runtime_error("the battle never lets its units land");
      run_.Frames();
    }
    std::vector<Vec3> landings;
    for (const Ref<KY_SpawnPoint>& point : battle.allSpawnPt)
      landings.push_back(point->transform().position());
    if (landings.empty()) throw std::runtime_error("the map has no landing points");
    PlaceEnemies(units / 2 - static_cast<int>(std::ranges::count_if(battle.allEnemies, IsTroop)),
                 landings[0]);
    // As a quick finger lands them: one unit on each point in turn, every frame.
    for (int i = 0; i < units / 2; ++i) {
      KY_SpawnHeroManager::instance->SpawnHero(landings[static_cast<std::size_t>(i) % landings.size()]);
      run_.Frames();
    }
  }

  void Frames(std::int64_t count = 1) { run_.Frames(count); }
  ScriptedRun& run() { return run_; }

  // Units of each side still standing.
  std::pair<int, int> Standing() const {
    const KY_BattleManager& battle = *KY_BattleManager::instance;
    const auto alive = [](const Ref<KY_BattleSuperBase>& entry) { return entry && !entry->isDead(); };
    return {
        static_cast<int>(std::ranges::count_if(battle.allHeros, alive)),
        static_cast<int>(std::ranges::count_if(battle.allEnemies, [&](const Ref<KY_BattleSuperBase>& entry) {
          return alive(entry) && IsTroop(entry);
        }))};
  }

 private:
  // Evenly over the ground that the landing points reach, in reading order, every kind of enemy troop in
  // turn.
  static void PlaceEnemies(int count, const Vec3& landing) {
    if (count <= 0) return;
    const WalkMap& ground = NavGrid::Current()->map();
    const NodeLayout& nodes = ground.layout();
    const std::optional<int> shore = ground.NearestNode(Flat(landing));
    if (!shore) throw std::runtime_error("the landing points stand on no walkable ground");
    const int region = ground.RegionOf(*shore);
    const int stride = std::max(1, static_cast<int>(std::lround(kEnemySpacing / nodes.nodeSize)));
    std::vector<Vec3> spots;
    for (int row = 0; row < nodes.rows; row += stride) {
      for (int column = 0; column < nodes.columns; column += stride) {
        const int node = row * nodes.columns + column;
        if (ground.RegionOf(node) == region) spots.push_back(ground.Raised(nodes.CenterOf(node)));
      }
    }
    const int kinds = ItemType::Bombard - ItemType::Warrior + 1;
    for (int i = 0; i < count; ++i) {
      const Vec3 at = spots[static_cast<std::size_t>(i) * spots.size() / static_cast<std::size_t>(count)];
      const int id = ItemType::Warrior + i % kinds;
      const Ref<Object> source = LoadTemplate(Format("Battle/{}", CommonUtil::GeneratePrefabKey(id, kLevel)));
      const Ref<Object> enemy =
          Instantiate(*source, at, source->transform().localRotation(), QN_WorldSpaceCanvas::instance->group);
      enemy->GetComponent<KY_AStarBase>()->myType = MyTypeEnum::Enemy;
    }
  }

  TemporaryFolder home_;
  ScriptedRun run_{{.home = home_.path(), .profile = BattleProfile()}};
};

// Without drawing. The speed-up is game seconds per second of the processor, the worst frame is in real time,
// and the battle's seconds are those of the measure before the battle ended, if it did.
void BattleFrameWithoutDrawing(benchmark::State& state) {
  Raid raid(static_cast<int>(state.range(0)));
  double worst = 0;
  std::int64_t fought = 0;
  const std::int64_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) {
    const auto start = std::chrono::steady_clock::now();
    raid.Frames();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
    if (!KY_BattleManager::instance->ended()) ++fought;
  }
  const auto allocations = static_cast<double>(AllocationCount() - before);
  const auto [own, enemies] = raid.Standing();
  state.counters["allocations"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["speed-up"] = Counter(ScriptedRun::kStep, Counter::kIsIterationInvariantRate);
  state.counters["worst ms"] = worst;
  state.counters["battle s"] = static_cast<double>(fought) * ScriptedRun::kStep;
  state.counters["own left"] = own;
  state.counters["enemies left"] = enemies;
}
BENCHMARK(BattleFrameWithoutDrawing)
    ->ArgName("units")
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

// The processor time is that of all threads, so it includes drawing in software.
void BattleFrame(benchmark::State& state) {
  Raid raid(static_cast<int>(state.range(0)));
  raid.run().Wait(kDrawnAfter);
  screen().quality = 3;
  const auto frame = [&raid] {
    raid.Frames();
    raid.run().renderer().Draw();
    raid.run().renderer().Finish();
  };
  for (int i = 0; i < 10; ++i) frame();
  double drawCalls = 0, triangles = 0;
  int most = 0;
  for ([[maybe_unused]] auto iteration : state) {
    frame();
    const FrameStats& drawn = raid.run().renderer().lastFrame();
    drawCalls += drawn.drawCalls;
    triangles += drawn.triangles;
    most = std::max(most, drawn.drawCalls);
  }
  state.counters["draw calls"] = Counter(drawCalls, Counter::kAvgIterations);
  state.counters["most draw calls"] = most;
  state.counters["triangles"] = Counter(triangles, Counter::kAvgIterations);
}
BENCHMARK(BattleFrame)
    ->ArgName("units")
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
