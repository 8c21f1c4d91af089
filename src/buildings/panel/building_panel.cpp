/*
 * Hangs a card over the building that the saved upgrade step names, gathers wood, rock and one
 * item for it, and starts the upgrade ceremony once the rows are met and the coins suffice.
 * GetInstance picks or makes the panel, ShowUpgradeTarget places it, and FillData and Init load it
 * from the profile and the cost table. Fills come from a dragged item, a fill button or the
 * purchase popup; each writes the profile's fill and the panel's matching current value, and
 * OnFrame hands the change to Refresh. Panels are found through the shared manager2 and
 * buildingPanelMap, so a dying panel must take itself out of them.
 */
#include "buildings/panel/building_panel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/merge_rules.h"
#include "board/master/game_master.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/popups/quick_purchase.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/formulas/formula_util.h"
#include "services/images/image_manager.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// Carries a <NUM> mark, which OnClickStart replaces with the magic tower level that the step
// requires.
constexpr int kPrerequisiteText = 284;
// Carries a <NAME> mark, which OnClickGoToTarget replaces with the boss's name.
constexpr int kDefeatFirstText = 280;
constexpr int kBossNameText = 15001;
constexpr int kNotEnoughCoinsText = 20002;
constexpr int kBossKey = 15001;  // the magic tower wakes once this boss is beaten
// The camera height at which the panel has scale 1. The scale is height divided by this, so a
// camera at 39 gives 0.5 and one at 156 gives 2.
constexpr float kCameraHeightAtUnitScale = 78;
// Seconds between the last row being met and the ready arrow, so that the filled row is seen
// first.
constexpr float kReadyDelay = 0.25f;
constexpr float kGoToTowerSeconds = 0.8f;
constexpr float kCenterSeconds = 0.4f;
constexpr float kCardMiddle = 200;  // interface units above the card's foot
// Also the time for which a fill button refuses a second press, so the flight and the refusal end
// together.
constexpr float kFillFlightSeconds = 1;
constexpr float kFillFlightHeight = 0.7f;
// The card turns to the home camera, whatever the building it hangs on faces.
const Quat kUpright(1, 0, 0, 0);

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view clip, float volume = 1) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, volume);
}

void SetShown(const Ref<Object>& part, bool visible) {
  if (part) part->SetActive(visible);
}

void Trigger(const Ref<Animator>& animator, std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void Untrigger(const Ref<Animator>& animator, std::string_view name) {
  if (animator) animator->ResetTrigger(name);
}

const BuildingTarget* CurrentStep() { return StaticBuildingData::GetNextBuildingUpgradeTarget(); }

// The saved fill that a row of this item key counts.
int& SavedFill(int itemKey) {
  // Returned by reference, so that a write goes straight into the profile. Every key other than
  // wood and rock shares the one item fill, which is enough because a step asks for a single item.
  UserProfile& profile = Profile();
  if (itemKey == ItemType::Wood) return profile.currentFillWood;
  if (itemKey == ItemType::Rock) return profile.currentFillRock;
  return profile.currentFillItem;
}

// Null when the board index has no entry for the key. The entry is keyed by level, and each level
// holds a list of items.
const DragBlockManager::BoardIndex::mapped_type* IndexOf(int itemKey) {
  return DragBlockManager::dragItemMap.Find(itemKey);
}

// An item that a fill button may take: on its tile, shown, not flying in, not in a player's hand.
bool Takeable(const Ref<DragBlock>& item) {
  // The automatic merge flag doubles as the mark of an item already claimed: TakeAndFly sets it
  // before anything else, so an item in flight is refused here.
  if (!item || item->lockedAutoMerge || !item->object().activeInHierarchy()) return false;
  // The tile has to name this same item in return. An item whose tile holds another one is not
  // resting there and stays untouched.
  if (!item->myIsland || item->myIsland->dragItem != item) return false;
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  // Without a manager there is no drag to collide with, so the item may be taken. Otherwise both
  // the moving object and the block the drag began from are ruled out.
  return !manager || (manager->movingTransform.get() != &item->object() && manager->startDragBlock != item);
}

// Takes the item off the board's three records at once and leaves only its look behind, which flies to
// `target` and is gone when it lands: nothing can drag, merge, save or take it on the way.
// `landed` is shared by one press's flights: the first to land sounds, the rest land quietly.
void TakeAndFly(DragBlock& item, const Vec3& target, const std::shared_ptr<bool>& landed) {
  item.lockedAutoMerge = true;
  const Ref<Object> look = item.visualContent;
  // The look is detached before the item is removed, so that it outlives it. An item that is its
  // own look cannot be split this way: it is removed at once and nothing flies.
  if (look && look.get() != &item.object()) item.DetachVisual();
  DragBlockManager::RemoveFromIslandAndMemory(item);
  if (!look || look.get() == &item.object()) return;
  // The callback holds its own reference to the look and destroys it on landing; nothing else in
  // this function cleans it up.
  CommonUtil::Fly3DTo3DOnlyFly(
      *look, target,
      [look, landed] {
        if (!std::exchange(*landed, true)) PlaySound("Merge/Item_Get_Heart", 0.4f);
        if (look) Destroy(look.get());
      },
      kFillFlightSeconds, kFillFlightHeight);
}

void FlyBack(ItemType type, int amount, const Object& from) {
  // Zero is the usual case, when an item fitted the need exactly, so callers pass their surplus
  // without testing it.
  if (amount <= 0) return;
  if (const Ref<GameMaster> master = GameMaster::instance) return master->DoFlyOutRes(type, amount, from);
  // Without a home board to land on, the rest waits on the ship.
  ItemValues::AddTempLootMapWithMerge(type, amount);
}

// The value is printed as given and the gain is only appended: Gain(120, 20) reads 120 followed by
// a green (+20). The caller decides whether the 120 already contains the 20.
std::string Gain(int value, int gain) { return Format("{}<color=green>(+{})</color>", value, gain); }

}  // namespace

// Rows

void KYBuildingManager3_ResGroup::Describe(Type<KYBuildingManager3_ResGroup>& type) {
  type.Base<UpgradeRequirementRow>()
      .Field("mother", &KYBuildingManager3_ResGroup::mother)
      .Operation("OnClickFillButton", &KYBuildingManager3_ResGroup::OnClickFillButton)
      .Operation("OnClickRockInfo", &KYBuildingManager3_ResGroup::OnClickRockInfo)
      .Operation("SwitchToFlash", &KYBuildingManager3_ResGroup::SwitchToFlash);
}

RequirementRowOwner* KYBuildingManager3_ResGroup::Owner() { return mother.get(); }

// Green and purple exclude each other: green stands for a matching item on the board, purple for
// none. CheckIfResourceAvailable hides both when the row needs nothing more.
void KYBuildingManager3_ResGroup::RefreshFillButton(bool hasReqItemOnMap) {
  SetShown(greenFillButton, hasReqItemOnMap);
  SetShown(purpleFillButton, !hasReqItemOnMap);
}

// Tries the board first and opens the purchase popup only when nothing there could be taken. Wood
// and rock may use up several items in one press, while the item row takes a single one of the
// exact level.
void KYBuildingManager3_ResGroup::OnClickFillButton() {
  // One press at a time: the next waits until what this one took has landed.
  if (flightsInAir_ > 0 || !mother) return;
  KYBuildingManager3& panel = *mother;
  int& fill = SavedFill(itemKey);
  // The saved fill, not the shown value, which catches up a frame later.
  const int need = max - fill;
  if (need <= 0) return;

  bool took = false;
  if (itemKey == ItemType::Wood || itemKey == ItemType::Rock) {
    // Gathered first and removed afterwards, because TakeAndFly takes items out of the very index
    // that these loops walk.
    std::vector<Ref<DragBlock>> taken;
    int total = 0;
    if (const auto* levels = IndexOf(itemKey)) {
      for (const auto& [level, items] : *levels) {
        for (const Ref<DragBlock>& item : items) {
          // The inner break leaves only this level's list; the same test after the loop stops the
          // walk over the levels. Both are needed to avoid taking items beyond the need.
          if (total >= need) break;
          if (!Takeable(item)) continue;
          taken.push_back(item);
          total += CommonUtil::CalItemValueByTypeAndLv(static_cast<ItemType>(itemKey), level);
        }
        if (total >= need) break;
      }
    }
    if (!taken.empty()) {
      took = true;
      // With 70 of 100 filled the need is 30. If each item is worth 20, two are taken for a total
      // of 40, the excess is 10, and the fill grows by 40 - 10 = 30 to exactly 100. When the board
      // holds less than the need, the excess is 0 and the fill grows by the whole total.
      const int excess = std::max(0, total - need);
      fill += total - excess;
      (itemKey == ItemType::Wood ? panel.res1Current : panel.res2Current) = fill;
      const Vec3 target = panel.transform().position();
      // Used as a flag for the whole batch and not as a count of items; the delayed call below
      // clears it after one flight time, as all flights start together.
      flightsInAir_ = 1;
      const Ref<KYBuildingManager3_ResGroup> self = this;
      const auto landed = std::make_shared<bool>(false);
      for (const Ref<DragBlock>& item : taken) TakeAndFly(*item, target, landed);
      DelayedCall(this, kFillFlightSeconds, [self] {
        if (self) self->flightsInAir_ = 0;
      });
      // Plain copies for the delayed call, which must not reach through the row. If the panel has
      // gone by then, the surplus is not sent.
      const Ref<KYBuildingManager3> owner = mother;
      const ItemType type = static_cast<ItemType>(itemKey);
      DelayedCall(this, 0, [owner, type, excess] {
        if (owner) FlyBack(type, excess, owner->object());
      });
    }
  } else if (const auto* levels = IndexOf(itemKey)) {
    // Only the level asked for counts here: a higher or lower item of the same key does not fill
    // the row.
    if (const auto* items = levels->Find(itemReqLevel)) {
      for (const Ref<DragBlock>& item : *items) {
        if (!Takeable(item)) continue;
        fill = 1;
        panel.res3Current = 1;
        DragBlockManager::RemoveFromIslandAndMemory(*item);
        took = true;
        // One item is enough, and the loop must stop here since the removal has just changed the
        // list being walked.
        break;
      }
    }
  }
  if (took) {
    // The board and the fill change together, so they are saved together.
    SaveDataManager::SaveUserProfile_Locally_Schedule();
    PlaySound("UI_Click", 0.4f);
    panel.CheckIfResourceAvailable();
    return;
  }

  const bool resource = itemKey == ItemType::Wood || itemKey == ItemType::Rock;
  // Wood and rock are known to the popup by their bare key, while an item needs its level worked
  // into the key, since only that level fills the row.
  const int prefabKey = resource ? itemKey : CommonUtil::GeneratePrefabKey(itemKey, itemReqLevel);
  const int key = itemKey;
  const int full = max;
  const Ref<KYBuildingManager3> owner = mother;
  // The callback carries the key, the target amount and the panel, not the row or the fill
  // reference, because it runs whenever the purchase goes through.
  KY_PopupBuyRes::instance().Setup(prefabKey, max - fill, [key, full, owner] {
    // Written before the panel is tested, so the purchase counts in the profile even if the panel
    // was destroyed while the popup was open.
    SavedFill(key) = full;
    if (!owner) return;
    if (key == ItemType::Wood) {
      owner->res1Current = full;
    } else if (key == ItemType::Rock) {
      owner->res2Current = full;
    } else {
      owner->res3Current = full;
    }
  });
  PlaySound("Map/Touch_Mushroom_Small");
  panel.CheckIfResourceAvailable();
}

// Does its work only while the cave is being introduced: the hands are put away and the panel is
// closed before the cave's explanation appears. At other times the press just makes its sound.
void KYBuildingManager3_ResGroup::OnClickRockInfo() {
  if (TutorFlags::Tutor_IntroduceCave) {
    if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
    if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
    if (mother) mother->Exit();
    GX_TutorManager::ShowCaveInfo();
  }
  PlaySound("Touch_Cancel");
}

void KYBuildingManager3_ResGroup::SwitchToFlash(bool flash) {
  if (!background) return;
  if (flash) {
    background->color = Color{1, 0.86f, 0.2f, 1};
    if (const Ref<ClipPlayer> clips = background->GetComponent<ClipPlayer>()) clips->Play("UIImage_Flashing");
  } else {
    background->color = normalBlueBGColor;
  }
}

// Previews

void KYBuildingManager3_UpgradePreview::Describe(Type<KYBuildingManager3_UpgradePreview>& type) {
  type.Field("current", &KYBuildingManager3_UpgradePreview::current)
      .Field("next", &KYBuildingManager3_UpgradePreview::next);
}

void KYBuildingManager3_UpgradePreview::SetText(std::string_view currentText, std::string_view nextText) {
  if (current) current->SetText(currentText);
  if (next) next->SetText(nextText);
}

// A next value of 0 means that there is nothing to preview, and hides the whole entry, even if the
// current value is above 0.
void KYBuildingManager3_UpgradePreview::SetNumbers(int currentValue, int nextValue) {
  object().SetActive(nextValue != 0);
  if (nextValue == 0) return;
  SetText(std::to_string(currentValue), std::to_string(nextValue));
}

// The panel

void KYBuildingManager3::Describe(Type<KYBuildingManager3>& type) {
  type.Field("buildingId", &KYBuildingManager3::buildingId)
      .Field("animatorHere", &KYBuildingManager3::animatorHere)
      .Field("upgradeButtonAnimation", &KYBuildingManager3::upgradeButtonAnimation)
      .Field("buildingName", &KYBuildingManager3::buildingName)
      .Field("currentLv", &KYBuildingManager3::currentLv)
      .Field("coin", &KYBuildingManager3::coin)
      .Field("preLevelLabel", &KYBuildingManager3::preLevelLabel)
      .Field("preLevelName", &KYBuildingManager3::preLevelName)
      .Field("prerequisiteLabel", &KYBuildingManager3::prerequisiteLabel)
      .Field("mainPart", &KYBuildingManager3::mainPart)
      .Field("prerequirePart", &KYBuildingManager3::prerequirePart)
      .Field("normalArrowPointer", &KYBuildingManager3::normalArrowPointer)
      .Field("readyArrowPointer", &KYBuildingManager3::readyArrowPointer)
      .Field("normalRockButton", &KYBuildingManager3::normalRockButton)
      .Field("infoRockButton", &KYBuildingManager3::infoRockButton)
      .Field("clickStartButton", &KYBuildingManager3::clickStartButton)
      .Field("itemIcon", &KYBuildingManager3::itemIcon)
      .Field("itemIconSmall", &KYBuildingManager3::itemIconSmall)
      .Field("resGroup_1", &KYBuildingManager3::resGroup_1)
      .Field("resGroup_2", &KYBuildingManager3::resGroup_2)
      .Field("resGroup_3", &KYBuildingManager3::resGroup_3)
      .Field("resGroup_Small_1", &KYBuildingManager3::resGroup_Small_1)
      .Field("resGroup_Small_2", &KYBuildingManager3::resGroup_Small_2)
      .Field("resGroup_Small_3", &KYBuildingManager3::resGroup_Small_3);
  // Registers both forms of each preview from the shared table, so the names are kept in one place
  // with the members they stand for.
  for (const PreviewField& preview : Previews()) {
    type.Field(preview.name, preview.full).Field(preview.simpleName, preview.simple);
  }
  type.Operation("OnClickStart", &KYBuildingManager3::OnClickStart)
      .Operation("OnClickUpgrade", &KYBuildingManager3::OnClickUpgrade)
      .Operation("OnClickDetail", &KYBuildingManager3::OnClickDetail)
      .Operation("OnClickDetailExit", &KYBuildingManager3::OnClickDetailExit)
      .Operation("OnClickExitPreRequire", &KYBuildingManager3::OnClickExitPreRequire)
      .Operation("OnClickGoToTarget", &KYBuildingManager3::OnClickGoToTarget)
      .Operation("OnClickExit", &KYBuildingManager3::OnClickExit)
      .Operation("OnClickGetResource_1", &KYBuildingManager3::OnClickGetResource)
      .Operation("OnClickGetResource_2", &KYBuildingManager3::OnClickGetResource)
      .Operation("OnClickGetResource_3", &KYBuildingManager3::OnClickGetResource)
      .Operation("ResetAllStatus", &KYBuildingManager3::ResetAllStatus);
}

// Pairs the full and the simple form of each preview with their field names. Describe registers
// from this table and Init hides from it, so a preview left out would be neither registered here
// nor cleared when the panel is filled for another building.
const std::vector<KYBuildingManager3::PreviewField>& KYBuildingManager3::Previews() {
  using P = KYBuildingManager3;
  static const std::vector<PreviewField> previews{
      {"preview_Hp", "preview_Hp_Simple", &P::preview_Hp, &P::preview_Hp_Simple},
      {"preview_Damage", "preview_Damage_Simple", &P::preview_Damage, &P::preview_Damage_Simple},
      {"preview_Island", "preview_Island_Simple", &P::preview_Island, &P::preview_Island_Simple},
      {"preview_CoinCapacity", "preview_CoinCapacity_Simple", &P::preview_CoinCapacity,
       &P::preview_CoinCapacity_Simple},
      {"preview_WoodCapacity", "preview_WoodCapacity_Simple", &P::preview_WoodCapacity,
       &P::preview_WoodCapacity_Simple},
      {"preview_BoxCapacity", "preview_BoxCapacity_Simple", &P::preview_BoxCapacity,
       &P::preview_BoxCapacity_Simple},
      {"preview_Formula", "preview_Formula_Simple", &P::preview_Formula, &P::preview_Formula_Simple},
      {"preview_TroopSlot", "preview_TroopSlot_Simple", &P::preview_TroopSlot, &P::preview_TroopSlot_Simple},
      {"preview_HeroSlot", "preview_HeroSlot_Simple", &P::preview_HeroSlot, &P::preview_HeroSlot_Simple},
      {"preview_Miner", "preview_Miner_Simple", &P::preview_Miner, &P::preview_Miner_Simple},
      {"preview_Defense", "preview_Defense_Simple", &P::preview_Defense, &P::preview_Defense_Simple},
  };
  return previews;
}

void KYBuildingManager3::OnFrame(float /*dt*/) {
  // Code that adds to a fill only sets the current values; the rows follow from here. Several
  // changes within one frame lead to a single Refresh, and frames without a change skip it.
  if (res1Current != wasRes1 || res2Current != wasRes2 || res3Current != wasRes3) {
    wasRes1 = res1Current;
    wasRes2 = res2Current;
    wasRes3 = res3Current;
    Refresh(res1Current, res2Current, res3Current);
  }
  // Its size on screen stays the same as the camera zooms.
  if (const Ref<MainCamera> holder = MainCamera::instance) {
    transform().SetLocalScale(Vec3(holder->transform().localPosition().y / kCameraHeightAtUnitScale));
  }
}

void KYBuildingManager3::OnDestroy() {
  myDragBlock = nullptr;
  // The flag is shared by all panels, so a panel destroyed while open has to clear it, or
  // OnDragMoving would go on holding back the drag animation of the others.
  isShowingFullDetails = false;
  // Compared with this panel first: a successor may already be registered in its place and must
  // keep its entry. The map below is treated the same way.
  if (manager2.get() == this) manager2 = nullptr;
  if (const auto found = buildingPanelMap.find(buildingId);
      found != buildingPanelMap.end() && found->second.get() == this) {
    buildingPanelMap.erase(found);
  }
}

// A step without rock uses the one shared two-row panel; a step with rock gets a panel kept per
// building key. Returns null when the saved step has no target or no cost row, and otherwise makes
// the panel if it is missing.
Ref<KYBuildingManager3> KYBuildingManager3::GetInstance() {
  const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(Profile().upgradeBuildingStep);
  const BuildingUpgrade* row = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  if (!row) return nullptr;
  return row->requireRock <= 0 ? GetMIBuildingTwoItems() : GetMIBuildingThreeItems(step->ItemKey);
}

// Makes the same choice as GetInstance but never creates a panel, so it suits callers that only
// want to act on one already there.
Ref<KYBuildingManager3> KYBuildingManager3::FindInstance() {
  const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(Profile().upgradeBuildingStep);
  const BuildingUpgrade* row = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  if (!row) return nullptr;
  if (row->requireRock <= 0) return manager2;
  const auto found = buildingPanelMap.find(step->ItemKey);
  return found == buildingPanelMap.end() ? nullptr : found->second;
}

Ref<KYBuildingManager3> KYBuildingManager3::GetMIBuildingTwoItems() {
  if (!manager2) manager2 = Instantiate<KYBuildingManager3>("Prefabs/KYBuildingManager2");
  return manager2;
}

Ref<KYBuildingManager3> KYBuildingManager3::GetMIBuildingThreeItems(int buildingKey) {
  // An entry may exist with an empty reference, so the reference is tested as well; such an entry
  // is then filled again below.
  if (const auto found = buildingPanelMap.find(buildingKey);
      found != buildingPanelMap.end() && found->second) {
    return found->second;
  }
  const Ref<KYBuildingManagerHolder> holder = KYBuildingManagerHolder::instance;
  // The tower's panel belongs to the holder, which builds it from its own prefab and registers it
  // in the map. Without a holder the tower falls through to the ordinary panel.
  if (buildingKey == ItemType::MagicTower && holder) {
    holder->CreateMagicTowerPanel();
    return holder->mi3;
  }
  const Ref<KYBuildingManager3> panel = Instantiate<KYBuildingManager3>("Prefabs/KYBuildingManager3");
  panel->buildingId = buildingKey;
  buildingPanelMap[buildingKey] = panel;
  return panel;
}

void KYBuildingManager3::SetVisual(bool visible) {
  const Ref<KYBuildingManager3> panel = GetInstance();
  if (!panel) return;
  // Shown again by the same rules as ever: not without its building, nor the tower's before the boss falls.
  if (visible) {
    panel->ShowUpgradeTarget();
  } else {
    panel->object().SetActive(false);
  }
}

void KYBuildingManager3::RemoveAllPanel() {
  if (manager2) Destroy(&manager2->object());
  manager2 = nullptr;
  buildingPanelMap.clear();
  isShowingFullDetails = false;
}

// Places, fills and shows the panel for the saved step, and returns the building it stands on.
// Null means that it was not placed, but a building does not prove that the panel is visible: the
// tower's is hidden again at the end while its boss is unbeaten.
Ref<DragBlock> KYBuildingManager3::ShowUpgradeTarget() {
  if (TutorFlags::LockMoveUpgradeRes) return nullptr;
  const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(Profile().upgradeBuildingStep);
  if (!step || !StaticBuildingData::GetUpgradeCost(*step)) {
    object().SetActive(false);
    return nullptr;
  }
  // The building set by the holder wins over the search on the board, so the tower's panel stays
  // with its own tower.
  const Ref<DragBlock> building =
      preDefinedDragBlock ? preDefinedDragBlock
                          : DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step->ItemKey));
  // A panel with no building to stand on would float empty where its template left it.
  if (!building) {
    object().SetActive(false);
    return nullptr;
  }

  // Level 1 gives 0.5, level 2 gives 0.7, and level 3 and above, or a pier of any level, gives
  // 1.0. A ship stands 0.3 higher still, so a level 2 ship gets 1.0.
  float height = building->level > 2 || building->itemType == ItemType::Pier ? 1.0f
                 : building->level < 2                                       ? 0.5f
                                                                             : 0.7f;
  if (building->itemType == ItemType::Ship) height += 0.3f;
  // Parent first, then the position: the offset is local to the building. The rotation after it is
  // set in world terms, which cancels whatever turn the building has.
  object().SetParent(&building->object(), Keep::LocalPose);
  transform().SetLocalPosition(Vec3(0, height, 0));
  transform().SetRotation(kUpright);
  FillData(*building);
  object().SetActive(true);
  if (buildingId == ItemType::MagicTower && !UserProfile::CheckIfUnlockOrRelic(kBossKey)) {
    object().SetActive(false);
  }
  return building;
}

// Two levels are in play here: the labels show the level saved in the profile, while the previews
// are worked out from the level of the block on the board, which is passed on to Init.
void KYBuildingManager3::FillData(DragBlock& building) {
  myDragBlock = building;
  const int key = building.itemType;
  const int level = UserProfile::GetBuildingLevel(key);
  if (buildingName) buildingName->SetText(GameLanguageManager::GetText(key));
  if (currentLv) currentLv->SetText(std::to_string(level));
  const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(Profile().upgradeBuildingStep);
  const BuildingUpgrade* found = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  const BuildingUpgrade row = found ? *found : BuildingUpgrade();
  const UserProfile& profile = Profile();
  Init(building.level, row.requireCoin, profile.currentFillWood, row.requireWood, profile.currentFillRock,
       row.requireRock, profile.currentFillItem, 1, row.requireItem, row.requireLv);
  CheckIfResourceAvailable();
}

void KYBuildingManager3::Init(int boardLevel, int coinCost, int wood, int woodMax, int rock, int rockMax,
                              int item, int itemMax, int itemKey, int itemLevel) {
  const int savedLevel = myDragBlock ? UserProfile::GetBuildingLevel(myDragBlock->itemType) : 0;
  const std::string levelText = std::to_string(savedLevel);
  if (preLevelLabel) preLevelLabel->SetText(levelText);
  if (preLevelName) preLevelName->SetText(std::to_string(savedLevel + 1));
  if (coin) coin->SetText(std::to_string(coinCost));
  for (const Ref<Image>& icon : {itemIcon, itemIconSmall}) {
    // A key of -1 means that the step asks for no item, so the icons keep their sprite.
    if (icon && itemKey != -1)
      icon->sprite = QN_ImageManager::GetItemImage(CommonUtil::GeneratePrefabKey(itemKey, itemLevel));
  }
  const bool needsRock = rockMax > 0;
  const bool needsItem = itemMax > 0;
  // A row that the step does not need stands met at 1/1.
  res1Current = wasRes1 = wood;
  res2Current = wasRes2 = needsRock ? rock : 1;
  res3Current = wasRes3 = needsItem ? item : 1;

  // Everything is hidden first, because the shared panel may last have described another building.
  // FillPreviews then switches on only what suits this type.
  for (const PreviewField& each : Previews()) {
    for (const Ref<KYBuildingManager3_UpgradePreview>& preview : {this->*each.full, this->*each.simple}) {
      if (preview) preview->object().SetActive(false);
    }
  }
  if (myDragBlock) FillPreviews(myDragBlock->itemType, boardLevel);

  for (const bool small : {false, true}) {
    const Ref<KYBuildingManager3_ResGroup> woodRow = small ? resGroup_Small_1 : resGroup_1;
    const Ref<KYBuildingManager3_ResGroup> rockRow = small ? resGroup_Small_2 : resGroup_2;
    const Ref<KYBuildingManager3_ResGroup> itemRow = small ? resGroup_Small_3 : resGroup_3;
    if (woodRow) woodRow->Init(wood, woodMax, ItemType::Wood, 0);
    if (rockRow) rockRow->Init(needsRock ? rock : 1, needsRock ? rockMax : 1, ItemType::Rock, 0);
    if (itemRow) itemRow->Init(needsItem ? item : 1, needsItem ? itemMax : 1, itemKey, itemLevel);
  }
  // Must come after the rows have been loaded, since AllMet reads their state. Raising the count
  // records that the ready look is already on, which keeps Refresh from starting it again after a
  // delay.
  if (AllMet()) {
    ++count;
    SetShown(normalArrowPointer, false);
    SetShown(readyArrowPointer, true);
    PlayReady();
  } else {
    SetShown(normalArrowPointer, true);
    SetShown(readyArrowPointer, false);
  }
}

void KYBuildingManager3::FillPreviews(ItemType key, int level) {
  const GameBuilding* found = StaticBuildingData::buildingMap.Find(key);
  if (!found) return;
  const GameBuilding& building = *found;
  const auto set = [](const Ref<KYBuildingManager3_UpgradePreview>& preview, const std::string& text) {
    if (!preview) return;
    preview->object().SetActive(true);
    preview->SetText(text);
  };
  const auto both = [&set](const Ref<KYBuildingManager3_UpgradePreview>& full,
                           const Ref<KYBuildingManager3_UpgradePreview>& simple, const std::string& text) {
    set(full, text);
    set(simple, text);
  };
  // Prints the value at the next level with its growth. If the formula gives 100 at this level and
  // 120 at the next, the text is 120 (+20).
  const auto grown = [level, &building](auto formula) {
    const int next = formula(level + 1, building);
    return Gain(next, next - formula(level, building));
  };
  // A building whose formula gives no health at the next level gets no health line at all.
  if (BattleUitls::CalHpBuilding(level + 1, building) > 0) set(preview_Hp, grown(BattleUitls::CalHpBuilding));
  const int grow1 = building.uniqueValueGrow1;
  const int grow2 = building.uniqueValueGrow2;
  switch (key) {
    case ItemType::Castle:
      set(preview_Damage, grown(BattleUitls::CalAttackBuilding));
      both(preview_Island, preview_Island_Simple,
           Gain(Profile().unlockedTiles + TutorFlags::GetTileFromTutorial(), grow1));
      break;
    case ItemType::Farm:
      both(preview_CoinCapacity, preview_CoinCapacity_Simple,
           grown(BattleUitls::CalBuildingFarmCollectCoinMax));
      break;
    case ItemType::Lumber:
      both(preview_WoodCapacity, preview_WoodCapacity_Simple,
           grown(BattleUitls::CalBuildingLumberCollectWoodCapacity));
      break;
    case ItemType::Barrack:
    case ItemType::MagicTower:
      both(preview_Formula, preview_Formula_Simple, Gain(MergeRuleEngine::GetCurrentFormulaCount(), grow1));
      break;
    case ItemType::Fort:
      set(preview_Damage, grown(BattleUitls::CalAttackBuilding));
      // Defence grows in a straight line, so the gain is the same at each level. With a base of
      // 10, a growth of 5 and level 2 the text is 20 (+5).
      both(preview_Defense, preview_Defense_Simple, Gain(building.uniqueValue1 + grow1 * level, grow1));
      break;
    case ItemType::Ship:
    case ItemType::MineCave:
      both(key == ItemType::Ship ? preview_TroopSlot : preview_Miner,
           key == ItemType::Ship ? preview_TroopSlot_Simple : preview_Miner_Simple,
           Gain(FormulaUtil::GetUnlockArmySlot(level) + grow1, grow1));
      set(preview_HeroSlot, Gain(FormulaUtil::GetUnlockedHeroSlot(level) + grow2, grow2));
      break;
    // The gain is measured against the box limit now in force and not against the formula at the
    // given level.
    case ItemType::Pier: {
      const int next = FormulaUtil::CalMaxNormalBox(level + 1);
      both(preview_BoxCapacity, preview_BoxCapacity_Simple,
           Gain(next, next - FormulaUtil::GetMaxNormalBox()));
      break;
    }
    default: break;
  }
}

// Asks only the full rows; the small ones mirror them and have no say. A row that the prefab lacks
// counts as met, which lets the panel without a rock row become ready.
bool KYBuildingManager3::AllMet() const {
  for (const Ref<KYBuildingManager3_ResGroup>& row : {resGroup_1, resGroup_2, resGroup_3}) {
    if (row && !row->resourcesOK) return false;
  }
  return true;
}

void KYBuildingManager3::PlayReady() {
  if (!upgradeButtonAnimation) return;
  upgradeButtonAnimation->SetLooping("KYBuildingManager3_UpgradeButtonAnimation", true);
  upgradeButtonAnimation->Play("KYBuildingManager3_UpgradeButtonAnimation");
}

// Gives the same three values to the full and the small rows, then checks whether that completed
// the step.
void KYBuildingManager3::Refresh(int wood, int rock, int item) {
  for (const bool small : {false, true}) {
    const Ref<KYBuildingManager3_ResGroup> rows[] = {small ? resGroup_Small_1 : resGroup_1,
                                                     small ? resGroup_Small_2 : resGroup_2,
                                                     small ? resGroup_Small_3 : resGroup_3};
    const int values[] = {wood, rock, item};
    for (int i = 0; i < 3; ++i) {
      if (rows[i]) rows[i]->Refresh(values[i]);
    }
  }
  if (AllMet() && count <= 0) {
    // Raised before the wait and not after it, so further refreshes within the quarter second do
    // not queue a second ready animation.
    ++count;
    const Ref<KYBuildingManager3> self = this;
    DelayedCall(this, kReadyDelay, [self] {
      SetShown(self->normalArrowPointer, false);
      SetShown(self->readyArrowPointer, true);
      self->PlayReady();
    });
  }
}

void KYBuildingManager3::CheckIfResourceAvailable() {
  const BuildingTarget* step = CurrentStep();
  const BuildingUpgrade* row = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  if (!row) return;
  const UserProfile& profile = Profile();
  // A level of 0 or below accepts any level, which is how wood and rock ask; the item row passes
  // its exact level. Lists that have run empty do not count, so a key in the index is not enough.
  const auto holds = [](int itemKey, int level) {
    const auto* levels = IndexOf(itemKey);
    if (!levels) return false;
    for (const auto& [each, items] : *levels) {
      if ((level <= 0 || each == level) && !items.empty()) return true;
    }
    return false;
  };
  const auto refresh = [](const Ref<KYBuildingManager3_ResGroup>& rowView, bool available) {
    if (rowView) rowView->RefreshFillButton(available);
  };
  const auto hide = [](const Ref<KYBuildingManager3_ResGroup>& rowView) {
    if (!rowView) return;
    SetShown(rowView->greenFillButton, false);
    SetShown(rowView->purpleFillButton, false);
  };
  // Three outcomes per row: green or purple while something is still missing, and no button once
  // the row is full or when the step does not ask for it.
  if (profile.currentFillWood < row->requireWood && row->requireWood > 0) {
    refresh(resGroup_1, holds(ItemType::Wood, 0));
  } else {
    hide(resGroup_1);
  }
  if (profile.currentFillRock < row->requireRock && row->requireRock > 0) {
    refresh(resGroup_2, holds(ItemType::Rock, 0));
  } else {
    hide(resGroup_2);
  }
  if (profile.currentFillItem <= 0 && row->requireItem != -1 && row->requireLv > 0) {
    refresh(resGroup_3, holds(row->requireItem, row->requireLv));
  } else {
    hide(resGroup_3);
  }
}

// True only when the item is one the step asks for and its row still has room. The building is
// handed out as soon as it is found, even if the answer is then false, so callers must go by the
// result and not by the reference.
bool KYBuildingManager3::CheckIfCanUseForUpgrade(DragBlock& item, Ref<DragBlock>& building, bool dataOnly) {
  building = nullptr;
  const int key = item.ItemKey();
  const BuildingTarget* step = CurrentStep();
  if (TutorFlags::LockMoveUpgradeRes ||
      !(CommonUtil::CheckIfResource(key) || CommonUtil::CheckIfUpgradeItem(key)) || !step) {
    return false;
  }
  building = preDefinedDragBlock
                 ? preDefinedDragBlock
                 : DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step->ItemKey));
  if (!building) return false;
  ItemType kind = ItemType::None;
  const bool lacks = StaticBuildingData::CheckMatchRequireItem(*step, key, item.level, kind);
  // No kind means that the step has no use for the item. A kind with a false result means that it
  // matches but the row is already full.
  if (kind == ItemType::None) return false;
  // Only the small row of the dragged kind is shown above the building. This happens even when
  // just the data is wanted; that flag holds back only the animation.
  SetShown(ToObject(resGroup_Small_1), kind == ItemType::Wood);
  SetShown(ToObject(resGroup_Small_2), kind == ItemType::Rock);
  SetShown(ToObject(resGroup_Small_3), kind != ItemType::Wood && kind != ItemType::Rock);
  // A matching item that is no longer lacking plays the completed variant of the drag animation.
  if (!dataOnly) OnDragMoving(!lacks);
  return lacks;
}

Ref<Object> KYBuildingManager3::ToObject(const Ref<KYBuildingManager3_ResGroup>& row) {
  return row ? Ref<Object>(&row->object()) : nullptr;
}

// Adds a dragged item to its fill, caps it at the requirement and returns the surplus. It neither
// takes the item off the board nor schedules a save, as the fill button does. The item's level is
// not compared here, so CheckIfCanUseForUpgrade, which passes it to the match, should have agreed
// first.
void KYBuildingManager3::FillUpgradeResource(DragBlock& /*building*/, DragBlock& moving) {
  const BuildingTarget* step = CurrentStep();
  const BuildingUpgrade* row = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  if (!row) return;
  UserProfile& profile = Profile();
  const int value = CommonUtil::CalItemValueByTypeAndLv(moving.itemType, moving.level);
  int excess = 0;
  if (moving.itemType == ItemType::Wood) {
    // The surplus has to be worked out before the fill is overwritten. With 70 of 100 and an item
    // worth 50 it is 70 + 50 - 100 = 20, and the fill becomes 100; in the reverse order it would
    // come out as 50.
    excess = std::max(0, profile.currentFillWood + value - row->requireWood);
    profile.currentFillWood = res1Current = std::min(row->requireWood, profile.currentFillWood + value);
  } else if (moving.itemType == ItemType::Rock) {
    excess = std::max(0, profile.currentFillRock + value - row->requireRock);
    profile.currentFillRock = res2Current = std::min(row->requireRock, profile.currentFillRock + value);
  } else if (moving.ItemKey() == row->requireItem) {
    profile.currentFillItem = res3Current = 1;
    excess = value - 1;
  } else {
    return;
  }
  FlyBack(moving.itemType, excess, object());
}

void KYBuildingManager3::OnDragMoving(bool isCompleted) {
  if (lockDragging) return;
  // Clears an end that is still waiting, so it cannot cut off the drag that is starting. OnEndDrag
  // does the reverse with both drag triggers.
  Untrigger(animatorHere, "EndDrag");
  // The open card keeps its look while something is dragged; only the small view reacts.
  if (!isShowingFullDetails) Trigger(animatorHere, isCompleted ? "DraggingComplete" : "Dragging");
}

void KYBuildingManager3::OnEndDrag() {
  if (lockDragging) return;
  Trigger(animatorHere, "EndDrag");
  Untrigger(animatorHere, "Dragging");
  Untrigger(animatorHere, "DraggingComplete");
}

void KYBuildingManager3::RunPostBuildingUpgrade(const BuildingTarget& target) { PostUpgrade(target); }

void KYBuildingManager3::PostUpgrade(const BuildingTarget& target) {
  // The target is captured by value, because the follow-up may run after the caller's own copy has
  // gone. The island list is the one that OnClickUpgrade handed to the ceremony.
  BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(
      unlockedIslandThisTime, [target] { BuildingUpgradeHelper::RunPanelFollowUp(target); });
}

void KYBuildingManager3::ClearAndDestroy() {
  // Leaves the registries before being destroyed, so that a GetInstance call right afterwards
  // makes a new panel and does not return the dying one.
  if (manager2.get() == this) manager2 = nullptr;
  if (const auto found = buildingPanelMap.find(buildingId);
      found != buildingPanelMap.end() && found->second.get() == this) {
    buildingPanelMap.erase(found);
  }
  Destroy(&object());
}

void KYBuildingManager3::SwitchToIntroRock() {
  SetShown(normalRockButton, false);
  SetShown(infoRockButton, true);
}

// The player's way out, which also informs the tutorial during the cave introduction.
// OnClickUpgrade and the rock info button use Exit directly and so skip that notice.
void KYBuildingManager3::OnClickExit() {
  Exit();
  if (TutorFlags::Tutor_IntroduceCave) GX_TutorManager::OnCloseBuildingUpgradeMenu();
}

void KYBuildingManager3::Exit() {
  Trigger(animatorHere, "Exit");
  isShowingFullDetails = false;
  PlaySound("Touch_Cancel");
}

void KYBuildingManager3::OnClickStart() {
  const BuildingTarget* step = CurrentStep();
  // A step may demand a magic tower level. If a step requires 3 and the saved level is 2, the card
  // opens on the prerequisite text instead of the costs. A panel with a preset building, as the
  // tower's own has, skips this test.
  if (!preDefinedDragBlock && step && step->requireMagicLv > 0 &&
      UserProfile::GetBuildingLevel(ItemType::MagicTower) < step->requireMagicLv) {
    Trigger(animatorHere, "Prerequire");
    isShowingFullDetails = true;
    SetShown(prerequirePart, true);
    if (prerequisiteLabel) {
      prerequisiteLabel->SetText(ReplaceAll(TrimSpace(GameLanguageManager::GetText(kPrerequisiteText)),
                                            "<NUM>", std::to_string(step->requireMagicLv)));
    }
    SetShown(mainPart, false);
    return;
  }
  Trigger(animatorHere, "Start");
  SetShown(prerequirePart, false);
  SetShown(mainPart, true);
  isShowingFullDetails = true;
  CenterCard();
  if (TutorFlags::Tutor_IntroduceCave) GX_TutorManager::OnClickBuildingUpgradeMenu();
  // The board may have changed since the panel was filled, so the buttons are decided anew as the
  // card opens.
  CheckIfResourceAvailable();
  PlaySound("Touch_Popup");
}

// The open card stands above the building: the camera brings the card's middle to the screen's, so that all
// of it is seen, whatever the zoom and wherever the building stands.
void KYBuildingManager3::CenterCard() {
  const Ref<TouchCamera> camera = TouchCamera::instance;
  if (!camera || !mainPart) return;
  // The point is given in the card's own units and carried into the world through its transform,
  // so the zoom-dependent scale of the panel is already included.
  const Vec3 middle = mainPart->transform().TransformPoint(Vec3(0, kCardMiddle, 0));
  camera->MoveToTarget(middle, kCenterSeconds);
}

// Checks rows, step, coins and the repeat guard in that order, and only then commits. Until the
// ceremony accepts, nothing has changed that is not put back on refusal.
void KYBuildingManager3::OnClickUpgrade() {
  if (!AllMet()) return;
  const BuildingTarget* found = CurrentStep();
  const BuildingUpgrade* cost = found ? StaticBuildingData::GetUpgradeCost(*found) : nullptr;
  if (!cost) return;
  // Coins have no requirement row, so AllMet says nothing about them. This check comes before the
  // guard is set, leaving the button usable after the player has earned more.
  if (Profile().userCoin < cost->requireCoin) {
    QN_BlockNotification::ShowMessage(kNotEnoughCoinsText);
    PlaySound("UI_Click");
    return;
  }
  if (hasClickedUpgraded) return;
  // Set before the ceremony is asked, so a second press cannot commit the same step twice; a
  // refusal below clears it.
  hasClickedUpgraded = true;
  isShowingFullDetails = false;
  // Copies: the commit moves the step on, and the tables' rows must not be held past it.
  const BuildingTarget step = *found;
  const BuildingUpgrade row = *cost;
  // The first barrack takes the tutorial's save lock before the commit, so the lock already holds
  // while the commit runs. The earlier value is kept because it may have been on already, and a
  // refusal must restore that and not simply switch it off. After success the lock stays on here.
  const bool firstBarrack = step.ItemKey == ItemType::Barrack && step.Level == 1;
  const bool saveLocked = TutorFlags::Tutorial_LockSaveInternal;
  if (firstBarrack) TutorFlags::Tutorial_LockSaveInternal = true;
  // Refused while another ceremony runs: the button stays ready for when it has ended.
  if (!BuildingUpgradeHelper::ConfirmUpgradeBuilding(step, row, unlockedIslandThisTime,
                                                     [step] { PostUpgrade(step); })) {
    TutorFlags::Tutorial_LockSaveInternal = saveLocked;
    hasClickedUpgraded = false;
    return;
  }

  if (coin) MapEffectUtils::PlayMergeRing(coin->object(), true);
  // From here on the ceremony has accepted, so the highlight and the other open panels are cleared
  // out of its way.
  DragBlockManager::RemoveHighlight();
  BarrackManager::ClosePanelIfExist(false);
  UI_BuildingDetails::ClosePanelIfExist();
  UI_HeroDetails::ClosePanelIfExist();
  // Off the old model, which the ceremony replaces and destroys, until the follow-up discards the panel.
  object().SetParent(nullptr, Keep::WorldPose);
  object().SetActive(false);
  PlaySound("Tune_Won");
  Exit();
}

void KYBuildingManager3::OnClickDetail() {
  Trigger(animatorHere, "Detail");
  PlaySound("Touch_Cancel");
}

void KYBuildingManager3::OnClickDetailExit() {
  Trigger(animatorHere, "DetailExit");
  PlaySound("Touch_Cancel");
}

void KYBuildingManager3::OnClickExitPreRequire() {
  Trigger(animatorHere, "PrerequireExit");
  Untrigger(animatorHere, "Prerequire");
  SetShown(prerequirePart, false);
  SetShown(mainPart, true);
  isShowingFullDetails = false;
}

// Leaves the prerequisite view first, then moves the camera to the tower. If the tower is absent
// or not active there is nothing to look at, and a notice names the boss that must be defeated.
void KYBuildingManager3::OnClickGoToTarget() {
  OnClickExitPreRequire();
  const Ref<DragBlock> tower = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MagicTower);
  const Ref<TouchCamera> camera = TouchCamera::instance;
  if (tower && tower->object().activeInHierarchy() && camera) {
    camera->MoveToTarget(tower->transform().position(), kGoToTowerSeconds);
    return;
  }
  QN_BlockNotification::ShowMessage(ReplaceAll(TrimSpace(GameLanguageManager::GetText(kDefeatFirstText)),
                                               "<NAME>",
                                               TrimSpace(GameLanguageManager::GetText(kBossNameText))));
}

void KYBuildingManager3::ResetAllStatus() {
  // Only the tower's panel is rebuilt; the operation does nothing on the others.
  if (buildingId != ItemType::MagicTower) return;
  if (const Ref<KYBuildingManagerHolder> holder = KYBuildingManagerHolder::instance) {
    // Has to be emptied first, as CreateMagicTowerPanel returns at once while a panel is set. The
    // new panel then replaces the old one in the map.
    holder->mi3 = nullptr;
    holder->CreateMagicTowerPanel();
  }
}

// The holder

void KYBuildingManagerHolder::Describe(Type<KYBuildingManagerHolder>& type) {
  type.Field("magicTower", &KYBuildingManagerHolder::magicTower)
      .Operation("CreateMagicTowerPanel", &KYBuildingManagerHolder::CreateMagicTowerPanel);
}

void KYBuildingManagerHolder::OnCreate() { instance = this; }

void KYBuildingManagerHolder::OnStart() {
  // GetMIBuildingThreeItems may have asked for the panel before this start, in which case it is
  // kept.
  if (!mi3) CreateMagicTowerPanel();
}

void KYBuildingManagerHolder::OnDestroy() {
  // Clears the shared reference only if it still points here, so a newer holder is not lost when
  // an old one goes.
  if (instance.get() == this) instance = nullptr;
}

// Can be called repeatedly: with a panel in place it does nothing. The new panel is given its key
// and its building before it is registered, so whoever finds it in the map gets it complete.
void KYBuildingManagerHolder::CreateMagicTowerPanel() {
  if (mi3) return;
  mi3 = Instantiate<KYBuildingManager3>("Prefabs/KYBuildingManager3_MagicTower", &object());
  mi3->transform().SetLocalPosition(Vec3(0));
  mi3->transform().SetLocalRotation(kUpright);
  mi3->buildingId = ItemType::MagicTower;
  mi3->preDefinedDragBlock = magicTower;
  // It waits out of sight until the tower's step comes.
  mi3->object().SetActive(false);
  KYBuildingManager3::buildingPanelMap[ItemType::MagicTower] = mi3;
}
