#include "buildings/heroes/hero_upgrade_panel.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "board/master/game_master.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/tutorial/tutorial_upgrade_bars.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/helpers/extensions.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/text/unicode.h"
#include "engine/ui/pointer.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kPanelTemplate = "Prefabs/KY_HeroUgprade2";
constexpr int kNotEnoughCoinsText = 20002;
// The camera height at which a panel is drawn at its own size; it grows and shrinks with the height.
constexpr float kCameraHeightOfUnitScale = 78;
constexpr Vec3 kPanelOffset{0, 1, 0};
// Longer than a row's run, its wait and its celebration together.
constexpr float kLongestRowLock = 4;
constexpr float kGlideSeconds = 0.35f;
// Of the screen's height: the counters along the top edge, which the full view must not slip under.
constexpr float kTopBand = 0.09f;

void PlaySound(std::string_view clip, float volume = 1) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, volume);
}

int SoulsNeeded(const GameItemStatus& status) { return FormulaUtil::CalculateHeroReqExp(status.level); }

bool AtMaxLevel(int heroKey, const GameItemStatus& status) {
  const GameArmy* army = StaticArmyData::armyMap.Find(heroKey);
  const RarityType rarity = army ? army->rarity : RarityType::Common;
  return status.level >= FormulaUtil::MaxHeroLevel(rarity);
}

// Glides the board so that the hero comes to the middle when the area would be cut off by the screen's edges.
void KeepOnScreen(const Object& area, const Object& hero) {
  const Ref<TouchCamera> camera = TouchCamera::instance;
  if (!camera) return;
  const Rect seen = ScreenRect(area);
  const Vec2 size = screen().size();
  const Rect safe{Vec2(0), Vec2(size.x, size.y * (1 - kTopBand))};
  if (!seen.empty() && safe.Contains(seen.min) && safe.Contains(seen.max)) return;
  camera->MoveToTarget(hero.transform().position(), kGlideSeconds);
}

void ShowHud() {
  const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  if (hud && hud->mainCanvas) hud->mainCanvas->object().SetActive(true);
}

// Excess souls go back to the board, or to the ship when there is no board to take them.
void FlyBack(ItemType type, int value, const Object& from) {
  if (value <= 0) return;
  if (const Ref<GameMaster> master = GameMaster::instance) return master->DoFlyOutRes(type, value, from);
  GameMaster::AddTempLootMapWithMerge(type, value);
}

}  // namespace

// The soul row

void KYUpgradeHero_ResGroup::Describe(Type<KYUpgradeHero_ResGroup>& type) {
  type.Base<UpgradeRequirementRow>()
      .Field("mother", &KYUpgradeHero_ResGroup::mother)
      .Field("resIcon", &KYUpgradeHero_ResGroup::resIcon);
}

RequirementRowOwner* KYUpgradeHero_ResGroup::Owner() { return mother.get(); }

// The panel of one hero

void KYUpgradeHero2::Describe(Type<KYUpgradeHero2>& type) {
  type.Field("animatorHere", &KYUpgradeHero2::animatorHere)
      .Field("readyUpgradeIndicator", &KYUpgradeHero2::readyUpgradeIndicator)
      .Field("coinLabel", &KYUpgradeHero2::coinLabel)
      .Field("levelLabel", &KYUpgradeHero2::levelLabel)
      .Field("view", &KYUpgradeHero2::view)
      .Field("upgradeButton", &KYUpgradeHero2::upgradeButton)
      .Field("fullView", &KYUpgradeHero2::fullView)
      .Field("resGroup_Small_1", &KYUpgradeHero2::resGroup_Small_1)
      .Field("Item_UI", &KYUpgradeHero2::Item_UI)
      .Field("Item_Icon", &KYUpgradeHero2::Item_Icon)
      .Field("emptyCells", &KYUpgradeHero2::emptyCells)
      .Operation("OnClickDetail", &KYUpgradeHero2::OnClickDetail)
      .Operation("OnClickDetailExit", &KYUpgradeHero2::OnClickDetailExit)
      .Operation("OnClickStart", &KYUpgradeHero2::OnClickStart)
      .Operation("OnClickUpgrade", &KYUpgradeHero2::OnClickUpgrade)
      .Operation("OnClickExit", &KYUpgradeHero2::OnClickExit)
      .Operation("TriggerHeroItem", &KYUpgradeHero2::TriggerHeroItem);
}

void KYUpgradeHero2::OnFrame(float dt) {
  // A row that fills while it is hidden, as behind the equipment view, never unlocks its panel; nor may the
  // panel stay locked, or its hero could never be upgraded again.
  lockedSeconds_ = lockDragging ? lockedSeconds_ + dt : 0;
  if (lockedSeconds_ > kLongestRowLock) {
    lockDragging = false;
    if (!isDraggingOnScreen) OnEndDrag();
  }
  // The tutorial teaches the first upgrade with its own bar; the panel shows once it is over.
  if (view)
    MyExtensions::SetActiveIfChanged(*view, UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep);
  if (res1Current != wasRes1) {
    wasRes1 = res1Current;
    Refresh(res1Current);
  }
  // Kept at one size on screen while the camera zooms.
  if (const Ref<MainCamera> camera = MainCamera::instance) {
    transform().SetLocalScale(Vec3(camera->transform().localPosition().y / kCameraHeightOfUnitScale));
  }
}

void KYUpgradeHero2::OnDestroy() {
  isShowingFullDetails = false;
  const auto found = heroUpgradePanels.find(heroID);
  if (found != heroUpgradePanels.end() && found->second.get() == this) heroUpgradePanels.erase(found);
}

Ref<KYUpgradeHero2> KYUpgradeHero2::GetInstance(ItemType heroType) {
  if (!UserProfile::GetHeroStatus(heroType)) return nullptr;
  const auto found = heroUpgradePanels.find(heroType);
  if (found != heroUpgradePanels.end() && found->second) return found->second;
  const Ref<KYUpgradeHero2> panel = Instantiate<KYUpgradeHero2>(kPanelTemplate);
  panel->heroID = heroType;
  heroUpgradePanels[heroType] = panel;
  return panel;
}

void KYUpgradeHero2::CreateUpgradePanel(DragBlock& hero) {
  const Ref<KYUpgradeHero2> panel = GetInstance(static_cast<ItemType>(hero.ItemKey()));
  if (!panel) return;
  panel->object().SetParent(&hero.object(), Keep::LocalPose);
  panel->transform().SetLocalPosition(kPanelOffset);
  panel->FillData(hero);
  panel->object().SetActive(!TutorFlags::LockMoveUpgradeRes);
}

Ref<KYUpgradeHero2> KYUpgradeHero2::GetTargetPanel(DragBlock& block) {
  const auto found = heroUpgradePanels.find(static_cast<ItemType>(block.ItemKey()));
  return found != heroUpgradePanels.end() ? found->second : nullptr;
}

bool KYUpgradeHero2::CheckIfCanUseForUpgrade(DragBlock& resource, HeroList& heroes, bool /*dataOnly*/) {
  heroes.clear();
  if (resource.ItemKey() != ItemType::Soul || TutorFlags::LockMoveUpgradeRes) return false;
  for (const auto& [type, panel] : heroUpgradePanels) {
    if (!panel || !panel->CheckIfCanNeedFill()) continue;
    panel->OnDragMoving(false);
    panel->object().SetActive(true);
    heroes.push_back(panel->myDragBlock);
  }
  return !heroes.empty();
}

void KYUpgradeHero2::HighlightAllHero() {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  if (!manager) return;
  for (const auto& [type, panel] : heroUpgradePanels) {
    if (panel && panel->myDragBlock) manager->EnableHighlightInternal(*panel->myDragBlock, true);
  }
}

void KYUpgradeHero2::ShowItemAllHero() {
  for (const auto& [type, panel] : heroUpgradePanels) {
    if (panel && panel->myDragBlock) panel->OpenHeroItem();
  }
}

void KYUpgradeHero2::OnEndDragAll(KYUpgradeHero2* skip) {
  // A copy: a panel may be replaced while the others end their drag.
  const auto panels = heroUpgradePanels;
  for (const auto& [type, panel] : panels) {
    if (panel && panel.get() != skip) panel->OnEndDrag();
  }
}

void KYUpgradeHero2::SetVisualAll(bool isShow) {
  for (const auto& [type, panel] : heroUpgradePanels) {
    if (panel) panel->object().SetActive(isShow);
  }
}

bool KYUpgradeHero2::CheckIfCanNeedFill() {
  if (!myDragBlock) return false;
  const GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  if (!status || AtMaxLevel(heroID, *status)) return false;
  return status->expForHero < SoulsNeeded(*status);
}

void KYUpgradeHero2::FillUpgradeResource(DragBlock& soul) {
  GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  if (!status) return;
  const int filled = status->expForHero;
  const int needed = SoulsNeeded(*status);
  const int value = CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, soul.level);
  status->expForHero = std::min(needed, filled + value);
  res1Current = status->expForHero;
  FlyBack(ItemType::Soul, std::max(0, filled + value - needed), object());
  // While the tutorial teaches hero upgrades, the pointing hand shows the drag onto a hero again.
  if (TutorFlags::Tutor_TeachUpgradeHero) GX_TutorHand::TeachUpgradeToDrag(std::array{70001, 70002});
}

void KYUpgradeHero2::FillData(DragBlock& hero) {
  myDragBlock = &hero;
  const GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  const int filled = status ? status->expForHero : 0;
  const int needed = status ? SoulsNeeded(*status) : 0;
  res1Current = wasRes1 = filled;
  // A hero at its last level has nothing to fill: its row never counts as met.
  const bool atMax = !status || AtMaxLevel(heroID, *status);
  if (readyUpgradeIndicator) readyUpgradeIndicator->SetActive(!atMax && filled >= needed);
  if (levelLabel && status) {
    levelLabel->SetText(ReplaceAll(GameLanguageManager::GetText(kNextLevelText), "<LEVEL>",
                                   std::to_string(status->level + 1)));
  }
  if (resGroup_Small_1) {
    if (atMax) {
      resGroup_Small_1->Init(filled, std::max(needed, filled + 1), ItemType::Soul, 0);
      resGroup_Small_1->resourcesOK = false;
      if (resGroup_Small_1->value)
        resGroup_Small_1->value->SetText(GameLanguageManager::GetText(kMaxLevelText));
    } else {
      resGroup_Small_1->Init(filled, needed, ItemType::Soul, 0);
    }
    res1OK = resGroup_Small_1->resourcesOK;
  }
}

void KYUpgradeHero2::OnClickDetail() {
  if (animatorHere) animatorHere->SetTrigger("Detail");
}

void KYUpgradeHero2::OnClickDetailExit() {
  if (animatorHere) animatorHere->SetTrigger("DetailExit");
}

void KYUpgradeHero2::OnClickStart() {
  const GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  // A hero at its last level has no price to show; its bubble says so.
  if (hasClickedUpgraded || !status || AtMaxLevel(heroID, *status)) return;
  // One full view at a time: the flag that says one is open is shared, and two would lie over each other.
  for (const auto& [type, panel] : heroUpgradePanels) {
    if (panel && panel.get() != this && panel->fullViewOpen_) panel->Exit();
  }
  if (animatorHere) animatorHere->SetTrigger("Start");
  isShowingFullDetails = true;
  fullViewOpen_ = true;
  if (fullView && myDragBlock) KeepOnScreen(*fullView, myDragBlock->object());
  if (coinLabel) coinLabel->SetText(std::to_string(FormulaUtil::CalculateHeroCoin(status->level)));
  if (upgradeButton) upgradeButton->SetInteractable(res1OK);
}

void KYUpgradeHero2::OnClickUpgrade() {
  // Checked first: a second tap while the ceremony runs must neither act nor complain. Nor may another
  // hero's panel start one meanwhile: it would take over the ceremony's follow-up, and this panel would
  // never come back.
  if (hasClickedUpgraded || UpgradeCamera::instance || !res1OK || !myDragBlock) return;
  const GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  if (!status || AtMaxLevel(heroID, *status)) return;
  if (SaveDataManager::GetProfile().userCoin < FormulaUtil::CalculateHeroCoin(status->level)) {
    return QN_BlockNotification::ShowMessage(kNotEnoughCoinsText);
  }
  hasClickedUpgraded = true;
  isShowingFullDetails = false;
  lastUpgradeLv = status->level;
  const Ref<KYUpgradeHero2> self = this;
  BuildingUpgradeHelper::ConfirmUpgradeHero(*myDragBlock, [self] {
    if (self) self->RunPostHeroUpgrade();
  });

  if (coinLabel) MapEffectUtils::PlayMergeRing(coinLabel->object(), true);
  DragBlockManager::RemoveHighlight();
  BarrackManager::ClosePanelIfExist(false);
  UI_BuildingDetails::CheckIfRemoveExistingPanel();
  UI_HeroDetails::ClosePanelIfExist();
  // The other heroes stay in the close-up, but their panels have no place there.
  SetVisualAll(false);
  if (readyUpgradeIndicator) readyUpgradeIndicator->SetActive(false);
  Exit();
  PlaySound("Tune_Won");
}

void KYUpgradeHero2::Exit() {
  if (animatorHere) {
    animatorHere->SetTrigger("Exit");
    animatorHere->ResetTrigger("Start");
  }
  isShowingFullDetails = false;
  fullViewOpen_ = false;
  // A row that filled while the full view was open waits for no animation to unlock its panel.
  if (lockDragging && resGroup_Small_1 && resGroup_Small_1->resourcesOK) lockDragging = false;
}

void KYUpgradeHero2::TriggerHeroItem(bool isHeroItem) {
  if (animatorHere) animatorHere->SetBool("IsHeroItem", isHeroItem);
  if (!isHeroItem) hasOpeningItem = false;
}

void KYUpgradeHero2::OnDragMoving(bool isCompleted) {
  isDraggingOnScreen = true;
  if (lockDragging) return;
  if (animatorHere) animatorHere->ResetTrigger("EndDrag");
  if (isShowingFullDetails) return;
  if (animatorHere) animatorHere->SetTrigger(isCompleted ? "DraggingComplete" : "Dragging");
  if (!isInit && myDragBlock) {
    isInit = true;
    CreateUpgradePanel(*myDragBlock);
  }
}

void KYUpgradeHero2::OnEndDrag() {
  isDraggingOnScreen = false;
  if (lockDragging) return;
  if (animatorHere) {
    animatorHere->SetTrigger("EndDrag");
    animatorHere->ResetTrigger("Dragging");
    animatorHere->ResetTrigger("DraggingComplete");
    animatorHere->SetBool("IsHeroItem", false);
  }
  hasOpeningItem = false;
  Refresh(res1Current);
}

void KYUpgradeHero2::OpenHeroItem() {
  if (animatorHere) animatorHere->SetBool("IsHeroItem", true);
  hasOpeningItem = true;
  safeCount = 0;
  const GameItemStatus* status = UserProfile::GetHeroStatus(heroID);
  const int slots[] = {status ? status->weapon : 0, status ? status->wearing : 0,
                       status ? status->accessory : 0};
  for (std::size_t i = 0; i < Item_Icon.size() && i < std::size(slots); ++i) {
    const Ref<KY_ItemIcon>& cell = Item_Icon[i];
    if (!cell) continue;
    cell->object().SetActive(slots[i] != 0);
    if (slots[i] != 0) cell->Setup(slots[i], 0);
    if (i < emptyCells.size() && emptyCells[i]) emptyCells[i]->SetActive(slots[i] == 0);
  }
  if (readyUpgradeIndicator) readyUpgradeIndicator->SetActive(false);
  OnDragMoving(false);
}

void KYUpgradeHero2::Refresh(int souls) {
  if (resGroup_Small_1) {
    resGroup_Small_1->Refresh(souls);
    res1OK = resGroup_Small_1->resourcesOK;
  }
  if (upgradeButton) upgradeButton->SetInteractable(res1OK);
  if (!res1OK) {
    if (readyUpgradeIndicator) readyUpgradeIndicator->SetActive(false);
    return;
  }
  if (safeCount > 0) return;
  if (readyUpgradeIndicator && !hasOpeningItem) readyUpgradeIndicator->SetActive(true);
  ++safeCount;
}

void KYUpgradeHero2::RunPostHeroUpgrade() {
  const Ref<DragBlock> hero = myDragBlock;
  // The hero outlives this panel, which is made anew below.
  if (hero) {
    DelayedCall(hero, 1, [] { MapEffectUtils::ClearFirework(); });
  } else {
    MapEffectUtils::ClearFirework();
  }
  try {
    CommonUtil::AddExp(lastUpgradeLv * 5, true);
    if (hero) CommonUtil::FlyObj_Exp(ItemType::Star, 8, hero->object(), true);
  } catch (const std::exception& failure) {
    LogError("the experience of a hero upgrade failed: {}", failure.what());
  }
  if (hero) hero->RestoreHero();
  ShowHud();
  GX_TutorManager::RunNextTutorial();

  hasClickedUpgraded = false;
  wasRes1 = 0;
  SetVisualAll(!TutorFlags::LockMoveUpgradeRes);
  if (resGroup_Small_1) resGroup_Small_1->Refresh(0);

  // A new panel for the new level, so that nothing of the old one's animations lingers.
  DestroyAll();
  if (hero) CreateUpgradePanel(*hero);
}

void KYUpgradeHero2::DestroyAll() {
  const auto found = heroUpgradePanels.find(heroID);
  if (found != heroUpgradePanels.end() && found->second.get() == this) heroUpgradePanels.erase(found);
  myDragBlock = nullptr;
  Destroy(object());
}

// The tutorial's hero upgrade

void KYUpgradeHero::Describe(Type<KYUpgradeHero>& type) {
  type.Field("buildingBarLite", &KYUpgradeHero::buildingBarLite);
}

void KYUpgradeHero::OnCreate() { instance = this; }

void KYUpgradeHero::OnDestroy() {
  if (instance.get() != this) return;
  instance = nullptr;
  targetHero = nullptr;
  KYBuildingManager::unlockedIslandThisTime.clear();
}

bool KYUpgradeHero::CheckIfCanUseForUpgrade(DragBlock& resource, KYUpgradeHero2::HeroList& heroes,
                                            bool dataOnly) {
  listOfHeroBlock.clear();
  heroes.clear();
  if (TutorFlags::LockMoveUpgradeRes || resource.ItemKey() != ItemType::Soul) return false;
  for (const auto& [key, status] : SaveDataManager::GetProfile().heroStatusMap) {
    const Ref<DragBlock> hero = DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(key), 0);
    if (!hero) continue;
    listOfHeroBlock.push_back(hero);
    // The board feeds the first hero, so the one bar stands over it and counts its souls.
    if (!dataOnly && buildingBarLite && listOfHeroBlock.size() == 1) {
      buildingBarLite->ShowAndPopData(*hero, ItemType::Soul, status.expForHero,
                                      static_cast<float>(SoulsNeeded(status)), 0.4f);
      hasShowLiteBar = true;
    }
  }
  heroes = listOfHeroBlock;
  return !heroes.empty();
}

void KYUpgradeHero::FillUpgradeResource(DragBlock& hero, DragBlock& soul) {
  const GameItemStatus* status = UserProfile::GetHeroStatus(hero.ItemKey());
  if (!status || !buildingBarLite) return;
  buildingBarLite->PlayFillRes(hero, soul, SoulsNeeded(*status));
}

void KYUpgradeHero::RunPostHeroUpgrade() {
  const Ref<KYUpgradeHero> tutorial = instance;
  if (tutorial) {
    DelayedCall(tutorial->object(), 1, [] { MapEffectUtils::ClearFirework(); });
  } else {
    MapEffectUtils::ClearFirework();
  }
  if (tutorial && tutorial->targetHero) tutorial->targetHero->RestoreHero();
  ShowHud();
  GX_TutorManager::RunNextTutorial();
  if (!tutorial) return;
  tutorial->listOfHeroBlock.clear();
  // Its object lives on for the firework's delayed call; the component alone goes.
  Destroy(tutorial);
}

void KYUpgradeHero::ShowAndUpgradeHero(DragBlock& hero, int targetLevel) {
  if (const Ref<KYUpgradeHero> tutorial = instance) {
    tutorial->object().SetActive(false);
    const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
    if (hud) tutorial->object().SetParent(hud->object().parent());
  }
  MapEffectUtils::PlayUpgradeZoomEffect(hero.object());
  MapEffectUtils::PlayFireWorkEffect(hero.object());
  const Ref<DragBlock> shown = &hero;
  const int heroKey = hero.ItemKey();
  DelayedCall(shown, 0.2f, [heroKey, targetLevel] {
    if (const Ref<Overlay_UpgradeSucceed> overlay = Overlay_UpgradeSucceed::instance)
      overlay->PlayShowSucceed(heroKey, targetLevel);
    PlaySound("UI/MilestoneGood");
  });
}
