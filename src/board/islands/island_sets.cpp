/*
 * Opens the groups of tiles that make up the home islands, and gives out the bonus items waiting
 * on them once. `IslandBlock_Mother` holds the groups and, when created, drops the bonus items
 * that the saved profile already accounts for. Its show methods then raise cave, farm, ship, free
 * and milestone tiles through `IslandBlock`. The profile decides what is due and records what was
 * given, so a record must be made only when the item really reaches its tile. A milestone has two
 * stages, being displayed and being opened for use. The name flag at the end stands apart from the
 * tiles.
 */
#include "board/islands/island_sets.h"

#include <set>

#include "battle/ship/ship_point.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/common_util.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr int kBoardItemLayer = 9;
constexpr int kIslandNameText = 210057;
constexpr int kFarmSiteKey = 8020;

// Makes a scene bonus item the tile's board item: placed, registered, shown and ready to be dragged.
void GrantBonusItem(IslandBlock& tile, DragBlock& item) {
  DragIslandHelper::AddIslandBonusItem(tile, item);
  // `AddIslandBonusItem` leaves the item hidden for a later reveal; here it appears at once.
  item.object().SetActive(true);
  BoardPickable::SetDisableDragPick(item.object(), false);
  item.object().SetLayerWithChildren(kBoardItemLayer);
  // Cleared so that a later pass neither offers the item again nor retires it.
  tile.bonusItem = nullptr;
}

// A scene bonus item whose tile has had it: the item lives on in the saved board, not in the scene.
void RetireBonusItem(IslandBlock& tile) {
  if (!tile.bonusItem) return;
  // An item that is also the tile's `dragItem` is in play on the board, so only the reference is
  // dropped.
  if (tile.dragItem != tile.bonusItem) {
    tile.bonusItem->object().SetActive(false);
    Destroy(&tile.bonusItem->object());
  }
  tile.bonusItem = nullptr;
}

// Grants the tile's scene bonus item the first time the tile comes up, and retires it afterwards. True
// when it was granted now.
bool OfferBonusItem(IslandBlock& tile) {
  if (!tile.bonusItem) return false;
  // Must come before the profile check, which records the bonus: on an occupied tile the bonus
  // would be used up without being given. The item stays in place for a later call.
  if (!tile.IsFree()) return false;
  if (!UserProfile::CheckAndAddIslandBonus(tile.PositionKey, tile.bonusItem->ItemKey())) {
    RetireBonusItem(tile);
    return false;
  }
  GrantBonusItem(tile, *tile.bonusItem);
  return true;
}

int InitialTileCount() {
  const Ref<IslandBlock_Mother> mother = IslandBlock_Mother::instance;
  // Without the island set the count is 0.
  return mother ? static_cast<int>(mother->initialIslands.size()) : 0;
}

}  // namespace

void IslandBlock_Mother::Describe(Type<IslandBlock_Mother>& type) {
  type.Field("shipPoint", &IslandBlock_Mother::shipPoint)
      .Field("KYShipPoint", &IslandBlock_Mother::KYShipPoint)
      .Field("shipIsland", &IslandBlock_Mother::shipIsland)
      .Field("firstTreasureBox", &IslandBlock_Mother::firstTreasureBox)
      .Field("specialBuildings", &IslandBlock_Mother::specialBuildings)
      .Field("initialIslands", &IslandBlock_Mother::initialIslands)
      .Field("caveIslands", &IslandBlock_Mother::caveIslands)
      .Field("farmIslands", &IslandBlock_Mother::farmIslands)
      .Field("blocks", &IslandBlock_Mother::blocks)
      .Field("allFreeIslands", &IslandBlock_Mother::allFreeIslands)
      .Field("milestoneIslands", &IslandBlock_Mother::milestoneIslands);
}

// Throws on the first error it finds and changes nothing. The holders of special buildings are not
// claimed, so such a tile may also be listed in a group.
void IslandBlock_Mother::Validate() const {
  // A tile joins the board in one way only, and a tile holds one item.
  std::set<const IslandBlock*> seen;
  const auto claim = [&seen](const Ref<IslandBlock>& tile, std::string_view group) {
    if (!tile) throw std::invalid_argument(Format("the island set's {} lists a missing tile", group));
    // A tile listed twice in the same group is caught here too.
    if (!seen.insert(tile.get()).second) {
      throw std::invalid_argument(
          Format("the tile {} is in two groups of the island set", tile->object().name));
    }
  };
  for (const auto& [group, tiles] : {std::pair{"initialIslands", &initialIslands},
                                     {"caveIslands", &caveIslands},
                                     {"farmIslands", &farmIslands},
                                     {"blocks", &blocks}}) {
    for (const Ref<IslandBlock>& tile : *tiles) claim(tile, group);
  }
  for (const Ref<IslandFreeUnlocks>& group : allFreeIslands) {
    for (const Ref<IslandBlock>& tile : group->memberIslands) claim(tile, "allFreeIslands");
  }
  for (const Ref<IslandMilestone>& group : milestoneIslands) {
    for (const Ref<IslandBlock>& tile : group->memberIslands) claim(tile, "milestoneIslands");
  }
  // The ship's tile is optional, unlike the entries of the lists.
  if (shipIsland) claim(shipIsland, "shipIsland");
  for (const Ref<SpecialBuilding>& special : specialBuildings) {
    if (special->islandHolder && special->islandHolder->bonusItem) {
      throw std::invalid_argument(Format("the tile {} holds a special building and a bonus item",
                                         special->islandHolder->object().name));
    }
  }
  // `ShowShip` uses this parent without checking it.
  if (KYShipPoint && !KYShipPoint->parentHere) throw std::invalid_argument("the ship point carries no ship");
}

void IslandBlock_Mother::OnCreate() {
  instance = this;
  // Bonus items that the saved game already has, and those of tiles that are up, are no longer the scene's
  // to give. The tiles may not have worked out their keys yet.
  const UserProfile& profile = SaveDataManager::GetProfile();
  const auto granted = [&profile](const Ref<IslandBlock>& tile) {
    return profile.addedIslandBonus.contains(ItemKeys::ConvertVectorToPositionKey(&tile->object()));
  };
  // `unlockedTiles` counts the initial tiles too, and `blocks` rise in list order. With 9 initial
  // tiles and 12 unlocked, `raised` is 3 and blocks 0 to 2 are up. A negative result means that
  // none are.
  const int raised = profile.unlockedTiles - static_cast<int>(initialIslands.size());
  for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
    if (i < raised || granted(blocks[i])) RetireBonusItem(*blocks[i]);
  }
  for (const auto* tiles : {&caveIslands, &farmIslands}) {
    for (const Ref<IslandBlock>& tile : *tiles) {
      if (granted(tile)) RetireBonusItem(*tile);
    }
  }
}

void IslandBlock_Mother::OnStart() {
  // The index is the tile's place in the unlock order, by which `UnlockIslandVisual` looks up its
  // bonus; reordering `blocks` moves the bonuses.
  for (int i = 0; i < static_cast<int>(blocks.size()); ++i) blocks[i]->islandID = i;
}

void IslandBlock_Mother::OnDestroy() {
  // A newer island set may have taken the place already, and must keep it.
  if (instance.get() == this) instance = nullptr;
}

void IslandBlock_Mother::InitSpecialBuilding() {
  for (const Ref<SpecialBuilding>& special : specialBuildings) {
    special->Init();
    // Read after `Init`, which clears the item of a building that was collected.
    const Ref<DragBlock> item = special->attachedItem;
    if (!item || !special->islandHolder) continue;
    // It belongs to its sealed tile, which no other item can reach, and stays there: moved, it would stand
    // in the saved board besides the scene.
    item->Init(special->islandHolder);
    // Set last, after the item's own `Init`. A building with `unlockedToMovable` is left to the
    // check in `SpecialBuilding::Init`.
    if (!special->unlockedToMovable) BoardPickable::SetDisableDragPick(item->object(), true);
  }
}

// Raises each cave tile before offering its bonus, and saves once after the loop, only if
// something was granted. The item becomes a child of `movable`, so it comes up with a tile that is
// still rising.
void IslandBlock_Mother::ShowCaveIsland(bool isInit) {
  bool granted = false;
  for (const Ref<IslandBlock>& tile : caveIslands) {
    tile->object().SetActive(true);
    tile->AssignUnlockStep(5, false, isInit);
    granted |= OfferBonusItem(*tile);
  }
  if (granted) SaveDataManager::SaveUserProfile_Locally();
}

void IslandBlock_Mother::ShowFarmIsland(bool isInit) {
  if (farmIslands.empty()) return;
  IslandBlock& farmTile = *farmIslands.back();
  // On loading, no farm site is made here. Otherwise it goes on the last farm tile, if that is
  // free.
  if (!isInit && farmTile.IsFree() && DragBlockFactory::instance) {
    if (const Ref<DragBlock> farm = DragBlockFactory::instance->CreateDragBlock(kFarmSiteKey)) {
      // `Init` is left out because `AssignUnlockStep` below initialises and registers the tile's
      // item. The site must therefore be placed before the loop.
      farmTile.AssignDragBlock(*farm, false);
      farm->object().SetParent(farmTile.movable);
    }
  }
  bool granted = false;
  for (const Ref<IslandBlock>& tile : farmIslands) {
    tile->object().SetActive(true);
    tile->AssignUnlockStep(5, !isInit, isInit);
    // The tile that just received the farm site is no longer free, so a bonus item on it would
    // wait.
    granted |= OfferBonusItem(*tile);
  }
  if (granted) SaveDataManager::SaveUserProfile_Locally();
}

// Puts the ship on its carrier once; `initedShip` turns later calls away. If the template cannot
// be loaded the flag stays unset, so a later call tries again.
Ref<DragBlock> IslandBlock_Mother::ShowShip() {
  if (initedShip || !shipIsland || !KYShipPoint) return nullptr;
  if (DragBlockManager::instance) DragBlockManager::AddAvailableIsland(*shipIsland);
  int level = UserProfile::GetBuildingLevel(ItemType::Ship);
  // A ship without a saved level starts at 1, and that is recorded before the template is chosen.
  if (level == 0) {
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Ship, 1);
    level = 1;
  }
  const Ref<Object> found =
      LoadTemplate(Format("DragItem/{}", CommonUtil::GeneratePrefabKey(ItemType::Ship, level)));
  if (!found) return nullptr;
  const Ref<Object> carrier = KYShipPoint->parentHere;
  const Ref<Object> made = Instantiate(*found, carrier);
  const Ref<DragBlock> ship = made->GetComponent<DragBlock>();
  if (!ship) throw std::logic_error("the ship's template has no DragBlock");
  made->transform().SetLocalPosition(Vec3(0));
  made->transform().SetLocalRotation(made->transform().localRotation() * Euler({0, 180, 0}));
  // The level display leaves the ship and hangs beside the carrier instead, so it no longer
  // follows the ship's own transform.
  if (ship->LvValue) ship->LvValue->object().SetParent(carrier->parent());
  shipIsland->AssignDragBlock(*ship, true);
  // Needed a second time: `AssignDragBlock` has just moved the ship to the tile's position, and
  // this brings it back onto the carrier.
  made->transform().SetLocalPosition(Vec3(0));
  initedShip = true;
  KYShipPoint->ShowShip();
  return ship;
}

void IslandBlock_Mother::CheckAndShowFreeIslands(bool isInit) {
  // Groups already opened return at once, so this can be called repeatedly.
  for (const Ref<IslandFreeUnlocks>& group : allFreeIslands) group->ShowLockedIsland(isInit);
}

// Returns true when at least one milestone opened in this call. If several did, `newLand` is the
// last of them in list order.
bool IslandBlock_Mother::CheckAndDisplayMilestone(bool isInit, Ref<IslandMilestone>& newLand) {
  newLand = nullptr;
  bool opened = false;
  const int introStep = UserProfile::GetIntroStep();
  const int castleLevel = UserProfile::GetBuildingLevel(ItemType::Castle);
  for (const Ref<IslandMilestone>& group : milestoneIslands) {
    // An opened group is finished; one that is merely displayed is looked at again until it opens.
    if (group->hasAddedIntoAvailableList) continue;
    group->object().SetActive(true);
    // Reaching the key is enough: a castle milestone with key 4 is due at castle level 4 and stays
    // due above it. Other display types are never due here.
    const bool due =
        (group->displayType == UnlockRequirement::IntroStep && introStep >= group->requireDisplayKey) ||
        (group->displayType == UnlockRequirement::CastleLevel && castleLevel >= group->requireDisplayKey);
    if (!due) continue;
    group->isDisplayed = true;
    if (group->ShowLockedIsland(isInit)) {
      newLand = group;
      opened = true;
    }
  }
  return opened;
}

void IslandFreeUnlocks::Describe(Type<IslandFreeUnlocks>& type) {
  type.Field("memberIslands", &IslandFreeUnlocks::memberIslands)
      .Field("requiredUnlockLevel", &IslandFreeUnlocks::requiredUnlockLevel)
      .Field("requiredBuilding", &IslandFreeUnlocks::requiredBuilding);
}

// The required level itself suffices, and a group passes only until it has been activated.
bool IslandFreeUnlocks::CheckIfCanUnlock() const {
  return !checkIfActivated && UserProfile::GetBuildingLevel(requiredBuilding) >= requiredUnlockLevel;
}

void IslandFreeUnlocks::ShowLockedIsland(bool isInit) {
  if (!CheckIfCanUnlock()) return;
  for (const Ref<IslandBlock>& tile : memberIslands) {
    tile->object().SetActive(true);
    // Nothing is registered in the profile here, as the second argument is false.
    tile->AssignUnlockStep(5, false, isInit);
  }
  checkIfActivated = true;
}

void IslandMilestone::Describe(Type<IslandMilestone>& type) {
  type.Field("displayType", &IslandMilestone::displayType)
      .Field("requireDisplayKey", &IslandMilestone::requireDisplayKey)
      .Field("exactIslandId", &IslandMilestone::exactIslandId)
      .Field("memberIslands", &IslandMilestone::memberIslands)
      .Field("unlockType", &IslandMilestone::unlockType)
      .Field("requireUnlockKey", &IslandMilestone::requireUnlockKey)
      .Operation("ShowUnlockEffect", &IslandMilestone::ShowUnlockEffect);
}

bool IslandMilestone::CheckIfCanAddIntoAvailableList() const {
  if (hasAddedIntoAvailableList) return false;
  switch (unlockType) {
    case UnlockRequirement::UnlockTile:
      // The key is a block's index counted from 0, hence the 1. With 9 initial tiles and key 10,
      // the eleventh block must be up, which takes 20 unlocked tiles.
      return SaveDataManager::GetProfile().unlockedTiles >= InitialTileCount() + requireUnlockKey + 1;
    case UnlockRequirement::KillTarget: return UserProfile::CheckIfUnlockOrRelic(requireUnlockKey);
    default: return false;
  }
}

// Shows the members at full height in either case, but adds them to the available tiles only when
// the milestone opens. The result is true just in the call that opens it, since the flag set here
// makes the check fail afterwards.
bool IslandMilestone::ShowLockedIsland(bool isInit) {
  const bool open = CheckIfCanAddIntoAvailableList();
  if (open) hasAddedIntoAvailableList = true;
  for (const Ref<IslandBlock>& tile : memberIslands) {
    if (open && tile->bonusItem) {
      // The milestone's record of the tile keeps the bonus from coming twice.
      if (!UserProfile::CheckIfUnlockOrRelic(tile->PositionKey) && tile->IsFree()) {
        // Recorded only after the tile is known to be free, so the entry stands for an item that
        // was really placed.
        UserProfile::AddUnlockedRelic(tile->PositionKey);
        DragBlock& bonus = *tile->bonusItem;
        // Assigned before `AssignUnlockStep`, which then registers the item, initialises it and
        // frees it for dragging.
        tile->AssignDragBlock(bonus, false);
        bonus.object().SetActive(true);
        tile->bonusItem = nullptr;
        tile->AssignUnlockStep(5, true, isInit);
        continue;
      }
      // Reached when the bonus is already on record or the tile is occupied; the tile itself is
      // still opened below.
      RetireBonusItem(*tile);
    }
    tile->SetVisualStep(5, open, isInit);
  }
  return open;
}

// Fires the firework on the first member tile, then leaves the title to the overlay.
void IslandMilestone::ShowUnlockEffect() {
  if (!memberIslands.empty()) MapEffectUtils::PlayFireWorkEffect(memberIslands.front()->object());
  if (const Ref<Overlay_UpgradeSucceed> overlay = Overlay_UpgradeSucceed::instance) {
    overlay->PlayShowUnlockMilestone(ItemType::MilestoneIsland, exactIslandId);
  } else {
    // Without the title nothing would hand the board back.
    GX_TutorManager::OnFinishUnlockIsland();
  }
}

void MyIslandFlag::Describe(Type<MyIslandFlag>& type) { type.Field("islandName", &MyIslandFlag::islandName); }

void MyIslandFlag::OnCreate() { instance = this; }

// A flag without a name would read " Island", so it waits for one. A name given before it is saved holds.
void MyIslandFlag::OnEnable() {
  const std::string& name = SaveDataManager::GetProfile().playerName;
  // Before intro step 12 a saved name is not used, though a flag named through `SetName` stays
  // visible.
  if (UserProfile::GetIntroStep() > 11 && !name.empty()) {
    SetName(name);
  } else if (!named_) {
    object().SetActive(false);
  }
}

void MyIslandFlag::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MyIslandFlag::SetName(std::string_view name) {
  // Set before the object is activated, because `OnEnable` hides a flag that has no saved name and
  // is not marked as named.
  named_ = !name.empty();
  // The player's own words, shown as they stand: no tag in a name is read.
  if (islandName) islandName->richText = false;
  if (named_ && islandName)
    islandName->SetText(ReplaceAll(GameLanguageManager::GetText(kIslandNameText), "<NAME>", name));
  // An empty name hides the flag and leaves its old text untouched.
  object().SetActive(named_);
}
