/*
 * Decides which item a drop gives and builds it on a tile. RefreshRandomPool fills the shared
 * pools from the current building levels, so it has to run again after a level changes for new
 * items to appear. GetRandomDragItem rolls a key and level from those pools, joins them into a
 * prefab key and hands that to InitDragItem, which creates the item and binds it to the tile. The
 * rolls draw from one shared generator seeded in OnCreate, so the number and order of draws affect
 * what follows.
 */
#include "board/items/item_factory.h"

#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "engine/core/random.h"
#include "engine/host/host.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "services/common_util.h"

using namespace engine;

namespace {

using enum ItemType;

// Levels are minimums: a row for level 3 still applies at level 5.
struct PoolUnlock {
  ItemType building;
  int level;
  ItemType item;
};

// Applied in this order; a row adds its item once the building has reached the level.
constexpr PoolUnlock kPoolUnlocks[] = {
    {Ship, 1, Villager}, {Ship, 1, Rod},           {Barrack, 1, StoneShooter}, {Farm, 1, Scroll},
    {Barrack, 2, Armor}, {Castle, 3, Rock},        {Barrack, 3, Horse},        {Farm, 3, Telescope},
    {Barrack, 4, Sword}, {Castle, 4, TreasureKey}, {Barrack, 5, Bow},          {Farm, 4, Hammer},
    {Barrack, 6, Spear},
};

// Sorts an item into its pool by id range, both ends included: 1104 is a common weapon, 1105 a
// rare one. An id outside the ranges, such as 1110, has no pool, and AddUnlock then drops it
// silently.
std::vector<int>* PoolOf(int itemID) {
  using F = DragBlockFactory;
  if (itemID == Wood || itemID == Rock) return &F::poolOfResources;
  if (itemID >= 1101 && itemID <= 1104) return &F::poolOfWeapons;
  if (itemID >= 1105 && itemID <= 1108) return &F::poolOfRareWeapons;
  if (itemID == 1109) return &F::poolOfEpicWeapons;
  if (itemID >= 1201 && itemID <= 1254) return &F::poolOfTroops;
  if (itemID >= 1255 && itemID <= 1260) return &F::poolOfRareTroops;
  if (itemID >= 1261 && itemID <= 1268) return &F::poolOfEpicTroops;
  if (itemID >= 1400 && itemID <= 1403) return &F::poolOfBuildingItem;
  if (itemID >= 1600) return &F::poolOfEventItem;
  return nullptr;
}

// The highest level at which a resource can drop: 1 for castle level 1, 2 for levels 2 and 3, 3
// for levels 4 to 6, and 4 from level 7.
int TopResourceLevel(int castleLevel) {
  if (castleLevel < 2) return 1;
  if (castleLevel < 4) return 2;
  if (castleLevel < 7) return 3;
  return 4;
}

}  // namespace

void DragBlockFactory::Describe(Type<DragBlockFactory>& type) {
  type.Field("LottText", &DragBlockFactory::LottText);
}

void DragBlockFactory::OnCreate() {
  instance = this;
  // Every roll of the rules follows from this seed: the whole clock, to its tick, so that two games begun
  // apart never roll alike, while a run on a set clock repeats.
  sharedRandom().Seed(static_cast<std::uint64_t>(host().LocalNow()));
}

void DragBlockFactory::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void DragBlockFactory::RefreshRandomPool() {
  for (auto* pool : {&poolOfResources, &poolOfWeapons, &poolOfRareWeapons, &poolOfEpicWeapons, &poolOfTroops,
                     &poolOfRareTroops, &poolOfEpicTroops, &poolOfBuildingItem, &poolOfEventItem}) {
    // The pools are rebuilt from nothing; entries left over would appear twice and be drawn twice
    // as often.
    pool->clear();
  }
  // Wood needs no building, so after a refresh the resource pool is not empty.
  poolOfResources.push_back(Wood);
  for (const PoolUnlock& unlock : kPoolUnlocks)
    CheckLevelAndUnlocks(unlock.building, unlock.level, {unlock.item});
}

void DragBlockFactory::CheckLevelAndUnlocks(int requiredBuilding, int level,
                                            const std::vector<int>& unlocks) {
  // An empty list, or one that begins with -1, stands for no unlock.
  if (unlocks.empty() || unlocks.front() == -1) return;
  if (UserProfile::GetBuildingLevel(requiredBuilding) < level) return;
  for (int item : unlocks) AddUnlock(item);
}

void DragBlockFactory::AddUnlock(int itemID) {
  if (std::vector<int>* pool = PoolOf(itemID)) pool->push_back(itemID);
}

// An empty pool yields Wood, so a caller gets a usable key even before anything is unlocked. The
// upper bound of Range is exclusive, which keeps the index inside the list.
int DragBlockFactory::GetItemResultSafely(const std::vector<int>& resultList) {
  if (resultList.empty()) return Wood;
  return resultList[sharedRandom().Range(0, static_cast<int>(resultList.size()))];
}

// The first roll of 0 to 999 picks the branch: 0 to 420 gives a resource, 956 and up a building
// item, and the rest a troop, a villager or a weapon. Only resources can come above level 1.
int DragBlockFactory::RandomDropBoxItem(int& resultLevel) {
  Random& random = sharedRandom();
  const int a = random.Range(0, 1000);
  resultLevel = 1;
  if (a <= 420) {
    const int key = GetItemResultSafely(poolOfResources);
    const int castle = UserProfile::GetBuildingLevel(Castle);
    const int top = TopResourceLevel(castle);
    // Each castle level adds 5 to the roll. At castle level 4 the top is 3 and the bonus 20: a
    // draw of 70 makes 90 and gives level 3, 40 makes 60 and gives level 2, 10 makes 30 and gives
    // level 1.
    const int roll = random.Range(0, 100) + castle * 5;
    if (roll >= 85) {
      resultLevel = top;
    } else if (roll >= 50) {
      resultLevel = std::max(1, top - 1);
    } else if (roll >= 20) {
      resultLevel = std::max(1, top - 2);
    }
    return key;
  }
  // Drawn even when the next line does not use it; moving it would shift the later draws and
  // change what a repeated run yields.
  const int b = random.Range(0, 100);
  if (a >= 956) return GetItemResultSafely(poolOfBuildingItem);
  if (b >= 85) return GetItemResultSafely(poolOfTroops);
  const std::vector<int>* list = &poolOfWeapons;
  // From 85 the epic pool is tried, then the rare one; from 65 to 84 only the rare one. Where
  // those are empty the common weapons remain.
  const int c = random.Range(0, 100);
  if (c >= 85) {
    if (!poolOfEpicWeapons.empty()) {
      list = &poolOfEpicWeapons;
    } else if (!poolOfRareWeapons.empty()) {
      list = &poolOfRareWeapons;
    }
  } else if (c >= 65 && !poolOfRareWeapons.empty()) {
    list = &poolOfRareWeapons;
  }
  // 47 of 100 rolls give a villager in place of the weapon, whichever list was chosen above.
  if (random.Range(0, 100) < 47) return Villager;
  return GetItemResultSafely(*list);
}

Ref<DragBlock> DragBlockFactory::GetRandomDragItem(IslandBlock& dragIsland) {
  int level = 1;
  const int key = RandomDropBoxItem(level);
  return InitDragItem(CommonUtil::GeneratePrefabKey(key, level), dragIsland);
}

// Returns null when the key has no template. The item is placed and bound before it is activated;
// Init also registers it on the tile and sets originalPosition anew with the tile's unlocked
// height.
Ref<DragBlock> DragBlockFactory::InitDragItem(int prefabID, IslandBlock& dragIsland) {
  const Ref<DragBlock> item = CreateDragBlock(prefabID);
  if (!item) return nullptr;
  item->AssignIslandPositionKey(dragIsland);
  item->transform().SetPosition(dragIsland.movable->transform().position());
  item->Init(dragIsland);
  item->object().SetActive(true);
  return item;
}

Ref<DragBlock> DragBlockFactory::CreateDragBlock(int itemKey, int itemLevel) {
  return CreateDragBlock(CommonUtil::GeneratePrefabKey(itemKey, itemLevel));
}

// Takes a finished prefab key, in which the level is already included; the overload with two
// arguments builds that key first. A missing template gives null, but one without a DragBlock
// throws, since it could never serve as an item. The new item hangs under the factory's object and
// is not yet bound to a tile.
Ref<DragBlock> DragBlockFactory::CreateDragBlock(int prefabID) {
  const Ref<Object> found = LoadTemplate(Format("DragItem/{}", prefabID));
  if (!found) return nullptr;
  const Ref<Object> made = Instantiate(*found, &object());
  const Ref<DragBlock> item = made->GetComponent<DragBlock>();
  if (!item) throw std::logic_error(Format("DragItem/{} has no DragBlock", prefabID));
  return item;
}
