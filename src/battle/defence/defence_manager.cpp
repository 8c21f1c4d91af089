/*
 * Rebuilds the saved town as a battlefield and sends one wave of raiders against it. MapSetup
 * works in a fixed order: raise the islands, batch their scenery, scan the ground for paths, place
 * the defenders, and then start the wave. StartSpawnEnemy picks the main target from allHeros,
 * finds shore tiles for it and either sends the raiders or ends the defence at once. Both halves
 * work on the board's islandGrid, whose position keys also lead from a tile to its neighbours.
 */
#include "battle/defence/defence_manager.h"

#include <deque>
#include <set>

#include "battle/feedback/combat_feedback.h"
#include "battle/field/field_pieces.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/master/game_master.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_grid.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "platform/batching/quillmesh.h"
#include "services/common_util.h"

using namespace engine;

namespace {

constexpr float kSettleSeconds = 0.1f;
constexpr int kMostBatchingFrames = 1000;
// The raiders land out of the castle's reach, and one for every so many tiles of the town.
constexpr float kLeastSpawnDistance = 6;
constexpr int kTilesPerEnemy = 15;
constexpr float kSendInterval = 0.5f;
constexpr int kEnemyTemplateKey = 12011;
constexpr int kSeesTheWholeIsland = 9999;

// The position keys of the four tiles beside a tile.
std::array<int, 4> Neighbours(int positionKey) {
  // A step along one axis changes the key by 10000 and along the other by 1: beside 50007 lie
  // 60007, 40007, 50008 and 50006.
  return {positionKey + 10000, positionKey - 10000, positionKey + 1, positionKey - 1};
}

float FlatDistance(const Vec3& a, const Vec3& b) { return Distance(Flat(a), Flat(b)); }

Vec3 TileTop(const IslandBlock& tile) {
  return tile.movable ? tile.movable->transform().position() : tile.transform().position();
}

// Null when there is no canvas; MapSetup then skips hiding and showing, and the pieces are created
// with a null parent.
Ref<Object> Group() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->group : nullptr;
}

}  // namespace

void KY_DefenceManager::Describe(Type<KY_DefenceManager>& type) {
  type.Base<KY_BattleManager>()
      .Field("enemyNum", &KY_DefenceManager::enemyNum)
      .Field("dcmObj", &KY_DefenceManager::dcmObj);
}

// The base's OnStart is not called: MapSetup is the whole start of a defence.
void KY_DefenceManager::OnStart() { StartRoutine(*this, MapSetup()); }

void KY_DefenceManager::OnFrame(float /*dt*/) { HandleTaps(); }

// Only the four sides count, so a tile that lacks just a diagonal neighbour is no shore, while a
// tile beside a hole inside the land is.
std::vector<Ref<IslandBlock>> KY_DefenceManager::ReturnNearSeaIslandList(
    const OrderedMap<int, Ref<IslandBlock>>& tiles) {
  std::vector<Ref<IslandBlock>> shore;
  for (const auto& [key, tile] : tiles) {
    const std::array<int, 4> beside = Neighbours(key);
    if (std::ranges::any_of(beside, [&tiles](int near) { return !tiles.contains(near); }))
      shore.push_back(tile);
  }
  return shore;
}

// The ranges do not overlap, so their order is free. MineCave and Shop lie among the 800s but are
// left out; they match no later range and end as None, which PlaceField skips.
int KY_DefenceManager::CheckIsDefObeject(int type) {
  if (type >= 800 && type <= 899 && type != ItemType::MineCave && type != ItemType::Shop)
    return static_cast<int>(MyTypeEnum::MyBuilding);
  if (type >= 1100 && type <= 1199) return static_cast<int>(MyTypeEnum::MyRes);
  if (type >= 1250 && type <= 1299) return static_cast<int>(MyTypeEnum::MyArmy);
  if (type >= 70001 && type <= 70099) return static_cast<int>(MyTypeEnum::MyHero);
  return static_cast<int>(MyTypeEnum::None);
}

Routine KY_DefenceManager::MapSetup() {
  // Hidden while the field is built, so that it shows complete at the end.
  if (const Ref<Object> group = Group()) group->SetActive(false);
  co_await WaitSeconds(kSettleSeconds);

  GameMaster::InitIslandMap(true);
  bool batching = false;
  if (dcmObj) {
    for (const Ref<Tessel::Quillmesh>& batcher : dcmObj->GetComponents<Tessel::Quillmesh>()) {
      batcher->DoThis();
      batching = true;
    }
  }
  // Waits for the batching only if a batcher was started, and for at most 1000 frames: if
  // TesselCheck never turns true, the battle still goes on.
  for (int frame = 0; batching && frame < kMostBatchingFrames && !Tessel::Quillmesh::TesselCheck; ++frame)
    co_await NextFrame();
  co_await WaitSeconds(kSettleSeconds);

  // The tiles that the islands have just raised are the ground that the paths cross.
  if (const Ref<NavGrid> grid = NavGrid::Current()) {
    // Waited out before PlaceField, so the scan meets the islands without the town's pieces on
    // them. The grid is tested again on each frame, as it can go while the routine waits.
    grid->Scan();
    grid->BeginScan();
    while (grid && grid->scanning()) co_await NextFrame();
  }

  PlaceField();
  if (const Ref<Object> group = Group()) group->SetActive(true);
  CreateShip();
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) spells->SetSkill(true);
  // Last, because the wave looks for its target among the pieces that PlaceField has set down.
  StartRoutine(*this, StartSpawnEnemy());
}

void KY_DefenceManager::PlaceField() {
  const Ref<DragBlockManager> board = DragBlockManager::instance;
  if (!board) return;
  // A copy: deaths change the saved board while the field stands.
  const UserProfile::IntMap saved = SaveDataManager::GetProfile().gridMap;
  for (const auto& [positionKey, prefabKey] : saved) {
    const ItemPair item = CommonUtil::ConvertPrefabKeyToItemPair(prefabKey);
    const auto side = static_cast<MyTypeEnum>(CheckIsDefObeject(item.itemId));
    const Ref<IslandBlock> tile = board->islandGrid.Get(positionKey);
    // Items that take no part are passed over, and so are saved keys for which the islands have no
    // tile.
    if (side == MyTypeEnum::None || !tile) continue;
    // The whole prefab key names the template, level included, so each level of an item needs its
    // own.
    const std::string path = Format("Battle/{}", prefabKey);
    const Ref<Object> original = LoadTemplate(path);
    // A missing template costs only that one defender, whereas a template without a battle
    // component stops the setup with an exception below.
    if (!original) {
      LogWarning("the saved item {} has no battle template to defend the islands with", prefabKey);
      continue;
    }
    const Ref<Object> placed = Instantiate(*original, TileTop(*tile), Quat(1, 0, 0, 0), Group());
    const Ref<KY_BattleSuperBase> member = placed->GetComponent<KY_BattleSuperBase>();
    if (!member) throw std::logic_error(Format("{} is no battle object", path));
    member->myType = side;
    placed->tag = side == MyTypeEnum::MyRes ? "Res" : "Player";
    member->posKey = CommonUtil::ConvertVectorToPositionKey(placed);
    // A town without a castle gets no main target here; StartSpawnEnemy then names one.
    member->isMainTarget = item.itemId == ItemType::Castle;
    // What stands on the tile hides its tufts, as an item does at home.
    if (tile->deco) tile->deco->SetActive(false);
  }
}

std::vector<Ref<IslandBlock>> KY_DefenceManager::SpawnTiles(const KY_BattleSuperBase& mainTarget) const {
  const Ref<DragBlockManager> board = DragBlockManager::instance;
  if (!board) return {};
  const OrderedMap<int, Ref<IslandBlock>>& grid = board->islandGrid;
  // The land that the main target stands on: a raider put ashore on another isle could never reach it.
  std::set<int> land;
  // If the target stands on no known tile, `land` stays empty and the test below lets the shore of
  // every isle through.
  if (const int start = CommonUtil::ConvertVectorToPositionKey(Ref<Object>(&mainTarget.object()));
      grid.contains(start)) {
    std::deque<int> open{start};
    land.insert(start);
    while (!open.empty()) {
      const int key = open.front();
      open.pop_front();
      for (const int near : Neighbours(key)) {
        // insert reports true only for a new key, so each tile is queued once and the search ends.
        if (grid.contains(near) && land.insert(near).second) open.push_back(near);
      }
    }
  }
  const Vec3 target = mainTarget.transform().position();
  std::vector<Ref<IslandBlock>> ashore, far;
  for (const Ref<IslandBlock>& tile : ReturnNearSeaIslandList(grid)) {
    if (!tile || (!land.empty() && !land.contains(tile->PositionKey))) continue;
    ashore.push_back(tile);
    if (FlatDistance(TileTop(*tile), target) > kLeastSpawnDistance) far.push_back(tile);
  }
  // With no shore at all the empty list goes back as it is. Past this line `ashore` has a tile, so
  // the result of max_element can be read: from shores at 3, 4 and 5 only the one at 5 is
  // returned, and the whole wave lands there.
  if (!far.empty() || ashore.empty()) return far;
  // A small town has no shore out of the castle's reach: the raiders land as far off as they can.
  const auto farthest = std::ranges::max_element(
      ashore, {}, [&target](const Ref<IslandBlock>& tile) { return FlatDistance(TileTop(*tile), target); });
  return {*farthest};
}

Routine KY_DefenceManager::StartSpawnEnemy() {
  // Gives the pieces just placed and shown a frame before allHeros is read.
  co_await NextFrame();
  const Ref<DragBlockManager> board = DragBlockManager::instance;
  Ref<KY_BattleSuperBase> mainTarget;
  for (const Ref<KY_BattleSuperBase>& member : allHeros) {
    if (member && member->isMainTarget) {
      mainTarget = member;
      break;
    }
  }
  // With no castle the first defender stands in, and is marked so that other readers of
  // isMainTarget agree.
  if (!mainTarget && !allHeros.empty() && allHeros.front()) {
    mainTarget = allHeros.front();
    mainTarget->isMainTarget = true;
  }
  std::vector<Ref<IslandBlock>> spawnTiles;
  if (mainTarget) {
    spawnTiles = SpawnTiles(*mainTarget);
  } else if (board) {
    spawnTiles = ReturnNearSeaIslandList(board->islandGrid);
  }
  // Whole division: 44 tiles draw 2 raiders, and 14 draw none.
  enemyNum = board ? static_cast<int>(board->availableIslandList.size()) / kTilesPerEnemy : 0;
  // A copy, because OnEnemyDefeated lowers enemyNum while raiders are still being sent; a loop
  // bound by the field would cut the wave short.
  const int wave = enemyNum;
  // A town too small to draw raiders, or with no shore to land on, is not attacked: it holds.
  if (wave <= 0 || spawnTiles.empty()) {
    enemyNum = 0;
    DefenceEndGame(true);
    co_return;
  }
  // Raiders that meet no defender take the islands unopposed.
  if (!mainTarget) {
    // Comes after the test of the wave's size: a town of 10 tiles with no defender still holds,
    // since 10 / 15 is 0.
    DefenceEndGame(false);
    co_return;
  }
  for (int sent = 0; sent < wave; ++sent) {
    co_await WaitSeconds(kSendInterval);
    // The battle may have ended during the wait, and then the rest of the wave stays away.
    if (ended()) co_return;
    // The upper bound is left out, so the index stays in range; one tile can be drawn several
    // times.
    const int pick = sharedRandom().Range(0, static_cast<int>(spawnTiles.size()));
    if (spawnTiles[pick]) SendEnemy(*spawnTiles[pick]);
  }
}

void KY_DefenceManager::SendEnemy(const IslandBlock& tile) {
  const std::string path = Format("Battle/{}", kEnemyTemplateKey);
  const Ref<Object> enemy = Instantiate(*LoadTemplate(path), TileTop(tile), Quat(1, 0, 0, 0), Group());
  const Ref<KY_AStarBase> unit = enemy->GetComponent<KY_AStarBase>();
  if (!unit) throw std::logic_error(Format("{} is no battle unit", path));
  unit->myType = MyTypeEnum::Enemy;
  enemy->tag = "Enemy";
  // Raiders land far from the town, and the added range lets them notice targets from the shore.
  unit->supportData.extraDetectRange = kSeesTheWholeIsland;
}
