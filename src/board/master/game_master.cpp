/*
 * Rebuilds the home board from the profile, then moves pending rewards onto it. InitGame opens the
 * tiles, puts the saved boxes and items back on them, runs the queued UI actions and starts
 * GetAllBoatLoot. The profile's templootMap is the ledger of what still waits: GetAllBoatLoot
 * takes out what it sends, and FlyLoot puts back what finds no tile. FlyLoot places and registers
 * its items before its first wait and only then plays the flights, so the saved board does not
 * depend on a flight finishing.
 */
#include "board/master/game_master.h"

#include "battle/prepare/ready_go.h"
#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "buildings/details/building_indicator.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/frame_time.h"
#include "engine/scene/world.h"
#include "hud/settings/game_settings.h"
#include "platform/batching/quillmesh.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// Levels 2 to 8 are the next seven keys; MergeItemDict counts on that.
constexpr int kFirstSoulKey = ItemKeys::GeneratePrefabKey(ItemType::Soul, 1);
constexpr int kHighestSoulLevel = 8;
// The tiles of `blocks` that stand in the water from the start, whatever has been unlocked.
constexpr int kFirstSunkenBlock = 5;
constexpr int kLastSunkenBlock = 10;
constexpr int kWonRaidStars = 7;
constexpr float kLootStagger = 0.05f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// A reward kept under a plain item key, as grants keep a villager (1200) or a scroll (1403), is that item at
// level 1. Heroes and equipment are their own template keys.
int DeliveredKey(int pendingKey) {
  return IsDefined<ItemType>(pendingKey) ? ItemKeys::GeneratePrefabKey(pendingKey, 1) : pendingKey;
}

ItemPair Delivered(int pendingKey) { return ItemKeys::ConvertPrefabKeyToItemPair(DeliveredKey(pendingKey)); }

// Relies on the currencies lying together from Star to GoldBox in ItemType.
bool IsCurrency(int pendingKey) {
  const int item = Delivered(pendingKey).itemId;
  return item >= ItemType::Star && item <= ItemType::GoldBox;
}

// Currencies are credited when they leave the ship; their flight only shows them.
void Credit(ItemType type, int count) {
  if (type == ItemType::Star) return CommonUtil::AddExp(count, false);
  CommonUtil::AddItem(type, count);
}

int PendingItems() {
  int total = 0;
  for (const auto& [key, count] : Profile().templootMap) total += count;
  return total;
}

// The badge on the ship: how many items wait there, whichever delivery set it last. A count of kinds after
// the ship's own delivery would tell a different story from the same badge after a fly-out.
void ShowPendingLabel() {
  const Ref<DragBlockFactory> factory = DragBlockFactory::instance;
  if (!factory || !factory->LottText) return;
  const int waiting = PendingItems();
  factory->LottText->SetText(std::to_string(waiting));
  factory->LottText->object().SetActive(waiting > 0);
}

Vec3 ShipPosition() {
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  return islands && islands->shipPoint ? islands->shipPoint->transform().position() : Vec3(0);
}

template <class Set>
void EraseDead(Set& set) {
  for (auto entry = set.begin(); entry != set.end();) entry = *entry ? std::next(entry) : set.erase(entry);
}

// Stale handles from an earlier home scene; what this one has entered stays.
void PruneBoard() {
  for (auto& [key, levels] : DragBlockManager::dragItemMap) {
    for (auto& [level, items] : levels) EraseDead(items);
  }
  EraseDead(DragBlockManager::allTroopBlocks);
  EraseDead(DropItemManager::dropBoxList);
}

// What sell mode and raid preparation ask of the board. Heroes are never asked for.
void ShowItemsOfType(ItemType type, bool shown, bool withPrice) {
  if (type == ItemType::Box) return DropItemManager::EnableDisableAllDropBox(shown);
  auto* levels = DragBlockManager::dragItemMap.Find(type);
  if (!levels) return;
  for (auto& [level, items] : *levels) {
    for (const Ref<DragBlock>& item : items) {
      if (!item) continue;
      item->object().SetActive(shown);
      if (item->SellPriceValue) item->SellPriceValue->object().SetActive(withPrice);
    }
  }
}

// The tile of a board-map entry, when it is on the board and holds nothing yet. The islands may have put a
// bonus item there already: then the map follows what the tile shows.
Ref<IslandBlock> FreeTileOf(int positionKey) {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  const Ref<IslandBlock> tile = manager ? manager->islandGrid.Get(positionKey) : nullptr;
  if (!tile) {
    // Kept in the board map for a tile that may open later.
    if (manager) LogWarning("the board map holds an item for {}, which is not on the board", positionKey);
    return nullptr;
  }
  if (tile->dragItem) UserProfile::RegisterGridItem(*tile->dragItem);
  return tile->IsFree() ? tile : nullptr;
}

// The tile is checked before anything is made, so no box is left without one. A missing template
// is logged and the entry skipped, while a template without its component throws.
void RestoreBox(int positionKey, int level) {
  if (!FreeTileOf(positionKey)) return;
  const Ref<Object> found = LoadTemplate(Format("Prefabs/DropBoxItem_{}", level));
  if (!found) return LogWarning("the saved drop box of level {} has no template", level);
  const Ref<Object> made = Instantiate(
      *found, DropItemManager::Instance ? Ref<Object>(&DropItemManager::Instance->object()) : nullptr);
  const Ref<DropBoxItem> box = made->GetComponent<DropBoxItem>();
  if (!box) throw std::logic_error(Format("Prefabs/DropBoxItem_{} has no DropBoxItem", level));
  DropItemManager::AssignDropBoxToIsland(positionKey, *box);
}

void RestoreItem(int positionKey, int prefabKey) {
  const Ref<DragBlockFactory> factory = DragBlockFactory::instance;
  if (!factory || !FreeTileOf(positionKey)) return;
  const Ref<DragBlock> item = factory->CreateDragBlock(prefabKey);
  if (!item) return LogWarning("the saved item {} has no template", prefabKey);
  DragBlockManager::AssignDragBlockToIsland(positionKey, *item);
  item->Init();
  if (ItemKeys::CheckIfHero(item->ItemKey())) KYUpgradeHero2::CreateUpgradePanel(*item);
  // The flag belongs to the position: whichever item is restored on a listed tile gets it.
  if (std::ranges::find(Profile().defencePosKeyMap, positionKey) != Profile().defencePosKeyMap.end())
    item->CreateDefenceFlag();
}

}  // namespace

void GameMaster::OnCreate() {
  instance = this;
  gameSignals().lootDropWanted.Add(this, [this] { ShowLootDrop(); });
  gameSignals().itemVisibilityWanted.Add(this, ShowItemsOfType);
}

void GameMaster::OnDestroy() {
  // Another master may have taken the slot in its own OnCreate by now; that one must stay.
  if (instance.get() == this) instance = nullptr;
}

// The queue is static, so callers need no GameMaster yet. An action added after InitGame has run
// waits for the next InitGame.
void GameMaster::RegisterUIStartup(Action action) { UIStarter.push_back(std::move(action)); }

void GameMaster::InitGame() {
  const UserProfile& profile = Profile();
  frameTime().scale = 1;
  PruneBoard();
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  if (islands) islands->InitSpecialBuilding();
  // Must come before the board walk: an item whose tile is not yet in the grid would be skipped
  // with a warning.
  InitIslandMap(false);
  DragBlockFactory::RefreshRandomPool();
  if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->RefreshNextUnlock();

  // A copy: what the build enters must not move the walk.
  const UserProfile::IntMap board = profile.gridMap;
  for (const auto& [positionKey, prefabKey] : board) {
    const ItemPair pair = ItemKeys::ConvertPrefabKeyToItemPair(prefabKey);
    if (pair.itemId == ItemType::Box) {
      RestoreBox(positionKey, pair.itemLv);
    } else if (pair.itemId == ItemType::Ship) {
      if (islands) islands->ShowShip();
    } else {
      RestoreItem(positionKey, prefabKey);
    }
  }

  // The queue is emptied before the walk, so an action that registers another one does not grow
  // the vector being walked.
  for (const Action& action : std::exchange(UIStarter, {})) action();
  // Started after the restore, so that saved items hold their tiles before the free ones are
  // counted.
  StartRoutine(*this, GetAllBoatLoot());
  BuildingIndicator::RunShowOrHideIndicator();

  if (const Ref<SoundHandler> sound = SoundHandler::instance) {
    if (KY_Setting::NeedBGMMusic()) {
      sound->PlayBackground("town_bgm", 0.5f);
    } else {
      sound->PredefineMusic("town_bgm");
    }
  }

  // Reading the flag clears it, so a win is shown on one home build only, even when there is no
  // ship to fly the stars from.
  if (std::exchange(wasWin, false)) {
    if (DragBlockManager::instance) {
      if (const Ref<DragBlock> ship = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Ship))
        CommonUtil::FlyObj_Exp(ItemType::Star, kWonRaidStars, ship->object(), true);
    }
    CommonUtil::AddExp(0, true);
  }
}

void GameMaster::InitIslandMap(bool isDefMode) {
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  if (!islands || !DragBlockManager::instance) return;
  for (const Ref<IslandBlock>& tile : islands->initialIslands) {
    DragBlockManager::AddAvailableIsland(*tile);
    tile->isAvailable = true;
  }
  for (const auto* group : {&islands->blocks, &islands->caveIslands, &islands->farmIslands}) {
    for (const Ref<IslandBlock>& tile : *group) tile->object().SetActive(false);
  }
  // unlockedTiles counts the initial tiles too: 12 unlocked with 9 initial ones opens blocks 0 to
  // 2. A difference below zero opens none.
  const int unlocked = Profile().unlockedTiles - static_cast<int>(islands->initialIslands.size());
  for (int i = 0; i < unlocked; ++i) {
    if (i >= static_cast<int>(islands->blocks.size())) {
      LogWarning("Unlocked Tiles > Available Islands? - {}", i);
      return;
    }
    const Ref<IslandBlock>& tile = islands->blocks[i];
    tile->object().SetActive(true);
    tile->AssignUnlockStep(5, true, true);
  }
  for (int i = kFirstSunkenBlock; i <= kLastSunkenBlock && i < static_cast<int>(islands->blocks.size()); ++i)
    islands->blocks[i]->object().SetActive(true);

  const int step = UserProfile::GetIntroStep();
  if (step >= TutorFlags::FinishTutorialStep) islands->ShowCaveIsland(true);
  if (step >= TutorFlags::FinishFirstBarrack) islands->ShowFarmIsland(true);
  islands->CheckAndDisplayMilestone(true);
  islands->CheckAndShowFreeIslands(true);
  // isDefMode changes nothing but this button, which it hides at any intro step.
  if (RaidButton::instance)
    RaidButton::instance->SetVisible(!isDefMode && step >= TutorFlags::FinishTutorialStep);
  DoMainIslandDCM();
}

void GameMaster::DoMainIslandDCM() {
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  if (!islands) return;
  for (const Ref<Tessel::Quillmesh>& batcher : islands->object().GetComponents<Tessel::Quillmesh>())
    batcher->DoThis();
}

void GameMaster::ShowLootDrop() { StartRoutine(*this, GetAllBoatLoot()); }

GameMaster::LootList GameMaster::MergeItemByCalValueDict(ItemType itemType, int value) {
  return ItemValues::MergeItemByCalValueDict(itemType, value);
}

// Each pair becomes one item of the next key. 5 at level 1 leave 1 there and carry 2, which leave
// 0 at level 2 and carry 1 to level 3.
GameMaster::LootList GameMaster::MergeItemDict(int prefabKeyLv1, int value) {
  LootList merged{{prefabKeyLv1, value}};
  // Keys above the highest level are other items', so the carry ends there.
  const int highest = prefabKeyLv1 + kHighestSoulLevel - 1;
  for (int key = prefabKeyLv1; key <= highest; ++key) {
    // Creates an entry for each level, so the result can hold zeros that callers have to skip.
    int& count = merged[key];
    // The highest key has nowhere to carry to and keeps its whole count: 300 at level 1 end with 2
    // at level 8.
    if (key < highest && count > 1) {
      merged[key + 1] += count / 2;
      count %= 2;
    }
  }
  return merged;
}

// With 3 free tiles and a split into 2 of a higher level and 4 of a lower one, 2 and 1 fly and 3
// go to the pending loot. The higher levels come first in the split, so they get the tiles first.
void GameMaster::DoFlyOutRes(ItemType itemType, int value, const Object& from) {
  LootList flying;
  int free = DragBlockManager::CountEmptyIsland();
  for (const auto& [key, count] : MergeItemByCalValueDict(itemType, value)) {
    const int taken = std::min(count, free);
    if (taken > 0) flying[key] = taken;
    free -= taken;
    if (taken < count) UserProfile::AddTempLootMap(key, count - taken);
  }
  StartRoutine(*this, FlyLoot(std::move(flying), from.transform().position()));
}

void GameMaster::AddTempLootMapWithMerge(ItemType itemType, int value) {
  ItemValues::AddTempLootMapWithMerge(itemType, value);
}

void GameMaster::AddTempLootMap(ItemType itemType, int value) {
  UserProfile::AddTempLootMap(itemType, value);
}

// Unloads the ship in four steps: join level-1 souls, choose what fits, take it out of the pending
// map, fly it. Overlapping runs do not send the same item twice, because choosing and removing
// happen with no wait between them.
Routine GameMaster::GetAllBoatLoot() {
  co_await NextFrame();
  // Set for the whole delivery; at the end this routine leaves it set while the tutorial is
  // unfinished.
  DragBlockManager::cannotAutoMerge = true;
  UserProfile& profile = Profile();
  const int step = profile.introStep;
  if (const int souls = profile.templootMap.Get(kFirstSoulKey); step > 11 && souls > 0) {
    for (const auto& [key, count] : MergeItemDict(kFirstSoulKey, souls)) {
      if (key == kFirstSoulKey) {
        // 5 souls leave 1 at level 1, so 4 are removed here and 1 of level 3 is added below; the
        // total worth stays the same.
        UserProfile::RemoveTempLootMap(key, souls - count);
      } else if (count > 0) {
        UserProfile::AddTempLootMap(key, count);
      }
    }
  }
  if (step == 11) {
    TutorFlags::Tutorial_LockSaveInternal = true;
    TutorFlags::Tutor_TeachUpgradeHero = true;
  }
  co_await NextFrame();

  // Counted where the tiles are taken: FlyLoot places its items before it first waits.
  int free = DragBlockManager::CountEmptyIsland();
  LootList flying;
  for (const auto& [key, count] : profile.templootMap) {
    if (IsCurrency(key)) {
      // Needs no tile, so the whole count leaves at once.
      flying[key] = count;
      Credit(Delivered(key).itemType, count);
    } else if (const int taken = std::min(count, free); taken > 0) {
      flying[key] = taken;
      free -= taken;
    }
  }
  // A loop of its own, because removing changes templootMap, which the loop above walks.
  for (const auto& [key, count] : flying) UserProfile::RemoveTempLootMap(key, count);
  ShowPendingLabel();

  Routine delivery = FlyLoot(std::move(flying), ShipPosition());
  co_await std::move(delivery);
  SaveDataManager::SaveUserProfile_Locally();
  ShowPendingLabel();
  // The step is read again, since the intro may have moved on during the waits. Some items may
  // still be in the air here; their own lockedAutoMerge covers them until they land.
  if (UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep)
    DragBlockManager::cannotAutoMerge = false;
}

// Both parameters are taken by value: the routine outlives the call that started it, and
// references could dangle across its waits.
Routine GameMaster::FlyLoot(LootList flyDict, Vec3 fromPos) {
  std::vector<Ref<DragBlock>> ready;
  const Ref<DragBlockFactory> factory = DragBlockFactory::instance;
  Ref<Object> source;  // where the icons of currencies set off
  for (const auto& [key, count] : flyDict) {
    const ItemPair pair = Delivered(key);
    if (IsCurrency(key)) {
      if (!source) {
        source = CreateObject("LootSource");
        source->transform().SetPosition(fromPos);
        DestroyAfter(source, 1);
      }
      // Only the number of icons is limited: a count of 200 shows 10. Stars pass their full count.
      const int shown = pair.itemType == ItemType::Star ? count : std::clamp(count, 1, 10);
      CommonUtil::FlyObj_Exp(pair.itemType, shown, *source, true);
      continue;
    }
    int placed = 0;
    for (; placed < count; ++placed) {
      const Ref<IslandBlock> tile = DragBlockManager::GetFreeIslandOnScreen();
      if (!tile || !factory) break;
      const Ref<DragBlock> item = factory->CreateDragBlock(DeliveredKey(key));
      if (!item) break;
      tile->AssignDragBlock(*item, true);
      UserProfile::RegisterGridItem(*item);
      BoardPickable::SetDisableDragPick(item->object(), true);
      // Hidden until its turn to fly; it can be picked again only after landing.
      item->object().SetActive(false);
      ready.push_back(item);
      if (ItemKeys::CheckIfHero(item->ItemKey())) KYUpgradeHero2::CreateUpgradePanel(*item);
      if (ItemKeys::CheckIfHeroItem(item->ItemKey())) DragBlockManager::AddHeroItems(*item);
    }
    // What found no tile, or cannot be made, waits on the ship for the next delivery.
    if (placed < count) UserProfile::AddTempLootMap(key, count - placed);
  }
  co_await NextFrame();
  // Saved before the flights, when the items are already registered on their tiles, so a quit in
  // mid-flight still finds them there at the next start.
  SaveDataManager::SaveUserProfile_Locally();

  for (const Ref<DragBlock>& item : ready) {
    // The waits in this loop leave time for an item to be destroyed or taken off its tile.
    if (!item || !item->myIsland) continue;
    // Moved before it is shown, so it does not flash up on its tile.
    item->transform().SetPosition(fromPos);
    item->object().SetActive(true);
    item->lockedAutoMerge = true;
    const Vec3 target = item->myIsland->movable->transform().position();
    CommonUtil::Fly3DTo3DOnlyFly(
        item->object(), target,
        [item] {
          // The item may have been destroyed while it flew.
          if (!item) return;
          item->lockedAutoMerge = false;
          BoardPickable::SetDisableDragPick(item->object(), false);
        },
        1, 1);
    // Spaces the take-offs and does not wait for landings: 20 items need about a second to set
    // off.
    co_await WaitSeconds(kLootStagger);
  }
  ShowPendingLabel();
}
