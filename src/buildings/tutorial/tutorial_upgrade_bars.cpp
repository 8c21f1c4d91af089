/*
 * Takes what is dropped on a building or hero into the saved progress of the current upgrade,
 * counts the bars up to the new fill and leads on to the payment. KYBuildingManager finds the
 * step's row, which decides between the lite bar and the banner for two requirements, and passes
 * each drop to the one in use. The profile changes at once and the display follows, so checks read
 * the profile and not the bars. When the row is met, the coin part is armed, a press on it commits
 * the upgrade, and the follow-up discards the popup before the next tutorial step runs.
 */
#include "buildings/tutorial/tutorial_upgrade_bars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "board/master/game_master.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "data/save/save_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/images/image_manager.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr int kNotEnoughCoinsText = 20002;
// The interface is laid out on a screen this many units high, whatever the device.
constexpr float kInterfaceUnitsHigh = 1280;
constexpr float kPointerHeight = 1.5f;
constexpr float kBannerHeight = 1.0f;
constexpr int kPointerFromStep = 5;  // before it the pointing hand alone shows the way

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

void PlayClip(const Ref<ClipPlayer>& player, std::string_view clip) {
  if (player) player->Play(clip);
}

Vec3 Above(const DragBlock& item, float height) { return item.transform().position() + Vec3(0, height, 0); }

bool TeachingBuilding() { return TutorFlags::Tutor_TeachBuilding; }
bool TeachingHero() { return TutorFlags::Tutor_TeachUpgradeHero; }

// During a lesson the pointing hand moves on instead, and the lesson saves when it ends.
void AfterFill(bool teaching) {
  if (teaching) {
    if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
    return;
  }
  SaveDataManager::SaveUserProfile_Locally_Schedule();
}

// Either hand may be up during a lesson: the one in the world, or the interface's, which
// ConstructCoinPart puts on the button.
void HidePayHand() {
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
  if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
}

// A requireItem of -1 means that the step wants no item; otherwise a count above 0 fills the slot.
// A required amount of 0 is met from the start.
bool RowMet(const BuildingUpgrade& row) {
  const UserProfile& profile = SaveDataManager::GetProfile();
  return profile.currentFillWood >= row.requireWood && profile.currentFillRock >= row.requireRock &&
         (row.requireItem == -1 || profile.currentFillItem > 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TutorialBarFace

void TutorialBarFace::Describe(Type<TutorialBarFace>& type) { type.Field("lift", &TutorialBarFace::lift); }

void TutorialBarFace::Apply() {
  const Ref<Object> parent = object().parent();
  Transform& pose = transform();
  // The lift is added in world space, so a turned or scaled parent does not change it. The
  // position must be set before the perspective branch below measures its depth from it.
  pose.SetPosition((parent ? parent->transform().position() : Vec3(0)) + Vec3(0, lift, 0));
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Transform& eye = camera->transform();
  pose.SetRotation(eye.rotation());
  const float viewHeight =
      camera->orthographic ? 2 * camera->orthographicSize
                           : 2 * std::max(0.0f, glm::dot(pose.position() - eye.position(), eye.forward())) *
                                 std::tan(glm::radians(camera->fieldOfView) / 2);
  // Only the parent's x axis is measured, so the size comes out right under an evenly scaled
  // parent.
  const float parentScale = parent ? glm::length(Vec3(parent->transform().localToWorld()[0])) : 1.0f;
  // At or behind a perspective camera the depth is clamped to 0; the bar then keeps its last
  // scale.
  if (parentScale <= 0 || viewHeight <= 0) return;
  pose.SetLocalScale(Vec3(viewHeight / kInterfaceUnitsHigh / parentScale));
}

// ---------------------------------------------------------------------------------------------------------
// TutorialBarFill

TutorialBarFill::Step TutorialBarFill::Add(int from, int value, int total) {
  Step step;
  step.from = from;
  step.total = total;
  // A fill beyond the total, as a changed table could leave, is kept; only the drop can go back.
  step.to = std::max(from, std::min(from + std::max(0, value), total));
  // With 8 of 10 filled, a drop worth 5 gives a fill of 10 and an excess of 3. With 12 of 10, the
  // fill stays 12 and all 5 are excess. The clamp keeps the excess from ever being more than the
  // drop was worth.
  step.excess = std::clamp(from + value - step.to, 0, std::max(0, value));
  step.finished = step.to >= total;
  return step;
}

// Writes the drop into the profile before anything is animated, so a check made right after it
// already sees the new fill. It also sends back the excess itself.
TutorialBarFill::Step TutorialBarFill::FillSaved(DragBlock& dropped, int total) {
  UserProfile& profile = SaveDataManager::GetProfile();
  const ItemType kind = dropped.itemType;
  if (kind != ItemType::Wood && kind != ItemType::Rock) {
    // A tool fills its one slot, whatever its worth.
    profile.currentFillItem = 1;
    // The total passed in plays no part here. CheckIfCanUseForUpgrade turns a tool away once the
    // slot is taken, so there is no excess to return.
    return Step{.from = 0, .to = 1, .total = 1, .excess = 0, .finished = true};
  }
  // This is a reference into the profile: the assignment below is what stores the new fill.
  int& fill = kind == ItemType::Wood ? profile.currentFillWood : profile.currentFillRock;
  const Step step = Add(fill, CommonUtil::CalItemValueByTypeAndLv(kind, dropped.level), total);
  fill = step.to;
  SendBack(kind, step.excess, dropped);
  return step;
}

void TutorialBarFill::SendBack(ItemType type, int amount, const DragBlock& from) {
  if (amount <= 0) return;
  if (const Ref<GameMaster> master = GameMaster::instance) {
    master->DoFlyOutRes(type, amount, from.object());
  } else {
    // Without the home game nothing can fly; the ship keeps it.
    CommonUtil::AddTempLootMapWithMerge(type, amount);
  }
}

void TutorialBarFill::Show(FontPro* label, Bar* bar, float value, int total) {
  if (label) label->SetText(std::to_string(RoundToInt(value)) + "/" + std::to_string(total));
  if (bar) bar->SetValue(total > 0 ? value / static_cast<float>(total) : 1.0f);
}

void TutorialBarFill::Play(Component& owner, Ref<FontPro> label, Ref<Bar> bar, Ref<ClipPlayer> animations,
                           std::string_view finishClip, const Step& step) {
  // A new drop replaces the count and the finish clip of the one before. The display jumps to the
  // saved starting value: if 3 to 5 is still running when 5 to 8 comes, the label goes to 5 and
  // counts on from there.
  Cancel();
  Show(label.get(), bar.get(), static_cast<float>(step.from), step.total);
  const int total = step.total;
  count_ = tween::Value(owner, static_cast<float>(step.from), static_cast<float>(step.to), kCountSeconds,
                        [label, bar, total](float shown) { Show(label.get(), bar.get(), shown, total); });
  // An unfinished fill ends with its count. A finished one plays its clip kFinishDelay after the
  // count, so the full number can be seen first.
  if (!step.finished) return;
  // The clip name is copied into a string of its own, because the view passed in may be gone when
  // the delayed call runs.
  finish_ = DelayedCall(owner, kCountSeconds + kFinishDelay,
                        [animations, clip = std::string(finishClip)] { PlayClip(animations, clip); });
}

void TutorialBarFill::Cancel() {
  count_.Cancel();
  finish_.Cancel();
}

// ---------------------------------------------------------------------------------------------------------
// KYBuilding_BarLite

void KYBuilding_BarLite::Describe(Type<KYBuilding_BarLite>& type) {
  type.Field("forHero", &KYBuilding_BarLite::forHero)
      .Field("animations", &KYBuilding_BarLite::animations)
      .Field("canvasGroup", &KYBuilding_BarLite::canvasGroup)
      .Field("masterCanvas", &KYBuilding_BarLite::masterCanvas)
      .Field("totalValues", &KYBuilding_BarLite::totalValues)
      .Field("expbar", &KYBuilding_BarLite::expbar)
      .Field("coinCost", &KYBuilding_BarLite::coinCost)
      .Field("coinPart", &KYBuilding_BarLite::coinPart)
      .Field("freePart", &KYBuilding_BarLite::freePart)
      .Field("resIcon", &KYBuilding_BarLite::resIcon)
      .Field("payRow", &KYBuilding_BarLite::payRow)
      .Field("doneMark", &KYBuilding_BarLite::doneMark)
      .Operation("DetermineIfAllOk", &KYBuilding_BarLite::DetermineIfAllOk)
      .Operation("OnClickPayCoin", &KYBuilding_BarLite::OnClickPayCoin);
}

// A bar that is playing its exit clip counts as gone although its object is still active, so a
// drop in that time brings it up again.
bool KYBuilding_BarLite::IsShown() const {
  return canvasGroup && canvasGroup->object().activeSelf() &&
         !(animations && animations->IsPlaying("Pop_BuildingBarExit"));
}

void KYBuilding_BarLite::ShowAndPopData(DragBlock& item, int itemTypeID, int currentFill,
                                        float totalRequireValue, float delta_y) {
  AssignPositionOnly(item, delta_y);
  if (canvasGroup) canvasGroup->object().SetActive(true);
  // A bar whose coin part is up keeps it until it is paid.
  if (payRow) payRow->SetActive(coinConstructorShown);
  if (resIcon) resIcon->sprite = QN_ImageManager::GetItemImage(itemTypeID);
  const int total = RoundToInt(totalRequireValue);
  if (doneMark) doneMark->SetActive(currentFill >= total);
  // A count still running would write its own values over the ones shown next.
  fill_.Cancel();
  TutorialBarFill::Show(totalValues.get(), expbar.get(), static_cast<float>(currentFill), total);
  PlayClip(animations, "Pop_BuildingBar");
  if (forHero) {
    // The target has to be set before the check below, which reads the hero from it. For a
    // building, the popup decides when the coin part comes up.
    Serve(item);
    // The pop cut short any finish clip, and a hero filled before a restart has none to come.
    if (currentFill >= total) DetermineHeroUpgrade();
  }
}

void KYBuilding_BarLite::AssignPositionOnly(DragBlock& item, float delta_y) {
  transform().SetPosition(Above(item, delta_y));
}

void KYBuilding_BarLite::Serve(DragBlock& item) {
  // A further call for the same item must not disarm a coin part that already waits to be paid.
  if (target.get() == &item) return;
  // What was armed for another item does not pay for this one.
  coinConstructorShown = safetyLock = false;
  if (payRow) payRow->SetActive(false);
  target = item;
}

// Stores the drop, starts the count and returns the excess. That excess has already been sent back
// here or in FillSaved, so a caller must not return it a second time.
int KYBuilding_BarLite::PlayFillRes(DragBlock& building, DragBlock& dropped, int totalRequireValue) {
  Serve(building);
  TutorialBarFill::Step step;
  if (forHero && dropped.itemType == ItemType::Soul) {
    const int value = CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, dropped.level);
    if (GameItemStatus* hero = UserProfile::GetHeroStatus(building.ItemKey())) {
      // A hero's souls are measured against the formula for the hero's own level; the total passed
      // in is used only when there is no status.
      step = TutorialBarFill::Add(hero->expForHero, value, FormulaUtil::CalculateHeroReqExp(hero->level));
      hero->expForHero = step.to;
    } else {
      // With no status to add to, the whole value is excess and goes back.
      step = TutorialBarFill::Step{.total = totalRequireValue, .excess = value};
    }
    TutorialBarFill::SendBack(ItemType::Soul, step.excess, dropped);
  } else {
    step = TutorialBarFill::FillSaved(dropped, totalRequireValue);
  }
  if (doneMark && !step.finished) doneMark->SetActive(false);
  fill_.Play(*this, totalValues, expbar, animations, "UpgradeBuilding_BarFinish", step);
  AfterFill(TeachingBuilding() || TeachingHero());
  return step.excess;
}

void KYBuilding_BarLite::ConstructCoinPart(int requireCoin) {
  // Arms the bar once. The lock is set at the end and cleared by a payment or by Serve for another
  // item, so until then further calls neither change the price nor replay the clip.
  if (safetyLock) return;
  coinConstructorShown = true;
  // A cost of 0 or less shows the free part, and the press then skips the coin check.
  currentCoinCost = std::max(0, requireCoin);
  if (freePart) freePart->SetActive(currentCoinCost == 0);
  if (coinPart) coinPart->SetActive(currentCoinCost > 0);
  if (coinCost && currentCoinCost > 0) coinCost->SetText(std::to_string(currentCoinCost));
  if (payRow) payRow->SetActive(true);
  if (canvasGroup) canvasGroup->object().SetActive(true);
  // The popup may have faded the canvas to half after an earlier drop.
  if (masterCanvas) masterCanvas->alpha = 1;
  PlayClip(animations, "UpgradeBuilding_ShowCoin");
  // The interface's hand, drawn on the bar, whose units are the HUD's: the one in the world would be hidden
  // behind it.
  if (TeachingBuilding() || TeachingHero()) {
    if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
    GX_TutorHand2D::PressOn(currentCoinCost > 0 ? coinPart : freePart, GX_TutorHand2D::kButtonScale);
  }
  // From here on OnClickPayCoin accepts a press.
  safetyLock = true;
}

// A hero's bar can judge for itself from its target. A building's bar asks the popup, which tests
// the whole row of the step.
void KYBuilding_BarLite::DetermineIfAllOk() {
  if (forHero) return DetermineHeroUpgrade();
  if (const Ref<KYBuildingManager> popup = KYBuildingManager::instance)
    popup->DetermineIfAllOK(KYBuildingManager::PopUpMode::SingleRes, false);
}

void KYBuilding_BarLite::DetermineHeroUpgrade() {
  const GameItemStatus* hero = target ? UserProfile::GetHeroStatus(target->ItemKey()) : nullptr;
  // Both the required experience and the price come from the hero's present level, so this must
  // run before the level goes up.
  if (!hero || hero->expForHero < FormulaUtil::CalculateHeroReqExp(hero->level)) return;
  ConstructCoinPart(FormulaUtil::CalculateHeroCoin(hero->level));
}

void KYBuilding_BarLite::OnClickPayCoin() {
  // Ignores a press before the coin part is armed, and a second one after the payment, since both
  // confirm methods clear the lock when they go through.
  if (!safetyLock) return;
  if (currentCoinCost > 0 && SaveDataManager::GetProfile().userCoin < currentCoinCost) {
    QN_BlockNotification::ShowMessage(kNotEnoughCoinsText);
    // The bar stays armed, so the same press works once there are enough coins.
    return;
  }
  forHero ? ConfirmUpgradeHero() : ConfirmUpgrade();
  PlaySound("UI_Click");
}

void KYBuilding_BarLite::ConfirmUpgrade() {
  // While the tutorial holds upgrades back there is no step to pay for; the bar stays armed.
  const BuildingTarget* next = StaticBuildingData::GetNextBuildingUpgradeTarget();
  const BuildingUpgrade* cost = next ? StaticBuildingData::GetUpgradeCost(*next) : nullptr;
  // Nor while another ceremony runs, which would refuse the commit after the bar had gone.
  if (!cost || UpgradeCamera::instance) return;
  // Disarmed before the commit, so that another press cannot pay for the step twice.
  safetyLock = coinConstructorShown = false;
  HidePayHand();
  PlayClip(animations, "UpgradeBuilding_ClickCoin");
  // The follow-up gets its own copy of the step, because the pointer's source may name a different
  // step by the time it runs.
  const BuildingTarget step = *next;
  const BuildingUpgrade row = *cost;
  BuildingUpgradeHelper::ConfirmUpgradeBuilding(step, row, KYBuildingManager::unlockedIslandThisTime,
                                                [step] { KYBuildingManager::RunPostBuildingUpgrade(step); });
}

void KYBuilding_BarLite::ConfirmUpgradeHero() {
  // A reference of its own keeps the hero at hand for the steps below even if the bar is given
  // another target meanwhile.
  const Ref<DragBlock> hero = target;
  // One ceremony at a time; the bar stays armed for a press after it.
  if (!hero || UpgradeCamera::instance) return;
  safetyLock = coinConstructorShown = false;
  HidePayHand();
  PlayClip(animations, "UpgradeBuilding_ClickCoin");
  BuildingUpgradeHelper::ConfirmUpgradeHero(*hero, [] { KYUpgradeHero::RunPostHeroUpgrade(); });
  if (const Ref<KYUpgradeHero> lesson = KYUpgradeHero::instance) lesson->targetHero = hero;
  DragBlockManager::RemoveHighlight();
  hero->RestoreHero();
}

// Only starts the clip. The object is not switched off here, which is why IsShown looks at the
// clip as well and DeDragResume can tell that a bar is still leaving.
void KYBuilding_BarLite::PlayExit() {
  if (canvasGroup && canvasGroup->object().activeSelf()) PlayClip(animations, "Pop_BuildingBarExit");
}

// ---------------------------------------------------------------------------------------------------------
// BuildingBannerLite

void BuildingBannerLite::Describe(Type<BuildingBannerLite>& type) {
  type.Field("animations", &BuildingBannerLite::animations)
      .Field("expbar", &BuildingBannerLite::expbar)
      .Field("totalValues", &BuildingBannerLite::totalValues)
      .Field("icon", &BuildingBannerLite::icon)
      .Field("doneMark", &BuildingBannerLite::doneMark)
      .Operation("DetermineIfAllOk", &BuildingBannerLite::DetermineIfAllOk);
}

void BuildingBannerLite::FillData(int current, int total) {
  // Stops a running count, which would otherwise overwrite the saved values put up here.
  fill_.Cancel();
  TutorialBarFill::Show(totalValues.get(), expbar.get(), static_cast<float>(current), total);
  if (doneMark) doneMark->SetActive(current >= total);
}

int BuildingBannerLite::PlayFillRes(DragBlock& /*building*/, DragBlock& dropped, int total) {
  const TutorialBarFill::Step step = TutorialBarFill::FillSaved(dropped, total);
  fill_.Play(*this, totalValues, expbar, animations, "BuildingBannerLite_OK", step);
  AfterFill(TeachingBuilding());
  // FillSaved has already sent this excess back; it is returned for information only.
  return step.excess;
}

// Either bar of the banner may report when it is full. The popup tests the whole row, so the first
// of the two does not bring up the payment.
void BuildingBannerLite::DetermineIfAllOk() {
  if (const Ref<KYBuildingManager> popup = KYBuildingManager::instance)
    popup->DetermineIfAllOK(KYBuildingManager::PopUpMode::TwoRes, false);
}

// ---------------------------------------------------------------------------------------------------------
// KYBuildingTutorialBar

void KYBuildingTutorialBar::Describe(Type<KYBuildingTutorialBar>& type) {
  type.Field("animations", &KYBuildingTutorialBar::animations)
      .Field("woodBar", &KYBuildingTutorialBar::woodBar)
      .Field("itemBar", &KYBuildingTutorialBar::itemBar)
      .Field("body", &KYBuildingTutorialBar::body)
      .Operation("DetermineIfAllOK", &KYBuildingTutorialBar::DetermineIfAllOK);
}

bool KYBuildingTutorialBar::IsShown() const {
  // Unlike the lite bar's check, this one looks at the whole hierarchy, so a banner under a hidden
  // popup counts as not shown.
  return body && body->activeInHierarchy() &&
         !(animations && animations->IsPlaying("KYBuildingTutorialBar_Exit"));
}

void KYBuildingTutorialBar::ShowAndPopData(DragBlock& building, const BuildingUpgrade& row) {
  const UserProfile& profile = SaveDataManager::GetProfile();
  object().SetActive(true);
  if (body) body->SetActive(true);
  if (woodBar) woodBar->FillData(profile.currentFillWood, row.requireWood);
  if (itemBar) {
    // The item's slot holds one piece whatever its level, so the label reads 0/1 or 1/1.
    itemBar->FillData(profile.currentFillItem, 1);
    if (itemBar->icon)
      itemBar->icon->sprite =
          QN_ImageManager::GetItemImage(ItemKeys::GeneratePrefabKey(row.requireItem, row.requireLv));
  }
  // Sets a world position, which replaces the local zero that the banner got when it was made
  // under the popup.
  transform().SetPosition(Above(building, kBannerHeight));
  PlayClip(animations, "KYBuildingTutorialBar_Show");
}

void KYBuildingTutorialBar::PlayFillRes(DragBlock& building, DragBlock& dropped, int total) {
  const Ref<BuildingBannerLite> bar = dropped.itemType == ItemType::Wood ? woodBar : itemBar;
  if (bar) bar->PlayFillRes(building, dropped, total);
}

void KYBuildingTutorialBar::DetermineIfAllOK() {
  if (const Ref<KYBuildingManager> popup = KYBuildingManager::instance)
    popup->DetermineIfAllOK(KYBuildingManager::PopUpMode::TwoRes, false);
}

void KYBuildingTutorialBar::PlayExit() {
  if (body && body->activeSelf()) PlayClip(animations, "KYBuildingTutorialBar_Exit");
}

// ---------------------------------------------------------------------------------------------------------
// KYBuildingManager

void KYBuildingManager::Describe(Type<KYBuildingManager>& type) {
  type.Field("movable", &KYBuildingManager::movable)
      .Field("buildingBarLite", &KYBuildingManager::buildingBarLite)
      .Field("nextUpgradePointer", &KYBuildingManager::nextUpgradePointer)
      .Field("pointerAnimations", &KYBuildingManager::pointerAnimations)
      .Operation("ShowUpgradeTarget", &KYBuildingManager::ShowUpgradeTarget)
      .Operation("HideIndicatorAll", &KYBuildingManager::HideIndicatorAll)
      .Operation("DeDragResume", &KYBuildingManager::DeDragResume);
}

void KYBuildingManager::OnCreate() { instance = this; }

void KYBuildingManager::OnDestroy() {
  // A popup discarded after its upgrade may already have been replaced by the next one.
  if (instance.get() != this) return;
  instance = nullptr;
  isCreated = false;
}

KYBuildingManager& KYBuildingManager::Instance() {
  if (!instance) {
    Instantiate("Prefabs/KYBuildingManager");
    // OnCreate sets the instance while the prefab is being made, so an empty one here means that
    // the prefab lacks the component.
    if (!instance) throw std::logic_error("Prefabs/KYBuildingManager has no KYBuildingManager");
    isCreated = true;
  }
  return *instance;
}

KYBuildingTutorialBar& KYBuildingManager::BuildingTwoResBanner() {
  // Made on first use, then kept for the life of this popup. RunPostBuildingUpgrade destroys it
  // together with the popup.
  if (!buildingTwoResBanner) {
    const Ref<Object> made = Instantiate("Prefabs/KYBuildingTutorialBar", movable ? movable : &object());
    made->transform().SetLocalPosition(Vec3(0));
    made->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    made->transform().SetLocalScale(Vec3(1));
    buildingTwoResBanner = made->GetComponent<KYBuildingTutorialBar>();
    if (!buildingTwoResBanner)
      throw std::logic_error("Prefabs/KYBuildingTutorialBar has no KYBuildingTutorialBar");
  }
  return *buildingTwoResBanner;
}

const BuildingUpgrade* KYBuildingManager::CurrentRow(const BuildingTarget** step) {
  const BuildingTarget* next = StaticBuildingData::GetNextBuildingUpgradeTarget();
  const BuildingUpgrade* row = next ? StaticBuildingData::GetUpgradeCost(*next) : nullptr;
  if (step) *step = row ? next : nullptr;
  // Finding the row also sets the mode, so callers that read currentMode call this first. With no
  // row the mode keeps its last value and the step is none; a row that is not null therefore comes
  // with a valid step.
  if (row) currentMode = row->requireItem != -1 ? PopUpMode::TwoRes : PopUpMode::SingleRes;
  return row;
}

void KYBuildingManager::ShowPointer(bool shown) {
  // Cancels a delayed return of the pointer, which would otherwise undo a later hide.
  pointerBack_.Cancel();
  if (nextUpgradePointer) nextUpgradePointer->SetActive(shown);
}

bool KYBuildingManager::CheckIfCanUseForUpgrade(DragBlock& item, Ref<DragBlock>& building, int& requireValue,
                                                bool dataOnly) {
  building = nullptr;
  requireValue = 0;
  const ItemType kind = item.itemType;
  if (TutorFlags::LockMoveUpgradeRes ||
      !(kind == ItemType::Wood || kind == ItemType::Rock || ItemKeys::CheckIfUpgradeItem(kind)))
    return false;
  const BuildingTarget* step = nullptr;
  const BuildingUpgrade* row = CurrentRow(&step);
  if (!row) {
    ShowPointer(false);
    return false;
  }
  // The building is handed back even when the answer turns out to be no, as with a requirement
  // already met.
  building = DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step->ItemKey), 0);
  if (!building) return false;
  const UserProfile& profile = SaveDataManager::GetProfile();

  // A requirement that is met takes nothing more: the item stays where it was, rather than vanishing
  // into a full slot or flying straight back.
  if (row->requireItem != -1 && kind == row->requireItem) {
    // The level must match exactly; a higher one does not count.
    const bool fits = item.level == row->requireLv && profile.currentFillItem <= 0;
    requireValue = fits ? 1 : 0;
    // With dataOnly the question is answered without bringing up a bar.
    if (!fits || dataOnly) return fits;
    ShowBars(*building, *row, kind, profile.currentFillItem, 1);
    return true;
  }
  if (kind != ItemType::Wood && kind != ItemType::Rock) return false;
  const int total = kind == ItemType::Wood ? row->requireWood : row->requireRock;
  const int fill = kind == ItemType::Wood ? profile.currentFillWood : profile.currentFillRock;
  // This is the whole requirement, not what is left of it. With 12 of 30 wood filled it is 30 and
  // the wood fits; at 30 of 30 it is still 30, but the answer is no.
  requireValue = total;
  const bool fits = total > 0 && fill < total;
  if (!fits || dataOnly) return fits;
  ShowBars(*building, *row, kind, fill, total);
  return true;
}

void KYBuildingManager::ShowBars(DragBlock& building, const BuildingUpgrade& row, ItemType kind, int fill,
                                 int total) {
  fade_.Cancel();
  KYBuilding_BarLite& bar = *buildingBarLite;
  if (bar.masterCanvas) bar.masterCanvas->alpha = 1;
  if (currentMode == PopUpMode::TwoRes) {
    // The lite bar is placed as well, since it takes over with the coin part when the banner is
    // done.
    bar.AssignPositionOnly(building, 0);
    BuildingTwoResBanner().ShowAndPopData(building, row);
  } else {
    bar.ShowAndPopData(building, kind, fill, static_cast<float>(total), 0);
  }
  if (&building == currentUpgradeTarget.get()) {
    // It comes back when the drag ends.
    hasHide = hasShown;
    ShowPointer(false);
  }
  // Set in both modes; it tells DeDragResume that a bar came up during this drag.
  hasShowLiteBar = true;
}

void KYBuildingManager::FillUpgradeResource(DragBlock& building, DragBlock& dropped,
                                            int requireUpgradeValue) {
  // Called for the mode as much as for the row: the choice of bar below depends on it.
  const BuildingUpgrade* row = CurrentRow();
  // A drop that no drag announced, as a second one in a row can be, still shows what it fills.
  const bool shown = currentMode == PopUpMode::TwoRes
                         ? buildingTwoResBanner && buildingTwoResBanner->IsShown()
                         : buildingBarLite->IsShown();
  if (row && !shown) {
    const UserProfile& profile = SaveDataManager::GetProfile();
    const ItemType kind = dropped.itemType;
    // The bars must come up before the fill below. They show the saved value, and showing them
    // afterwards would cancel the count.
    ShowBars(building, *row, kind, kind == ItemType::Rock ? profile.currentFillRock : profile.currentFillWood,
             requireUpgradeValue);
  }
  if (currentMode == PopUpMode::TwoRes) {
    BuildingTwoResBanner().PlayFillRes(building, dropped, requireUpgradeValue);
  } else {
    buildingBarLite->PlayFillRes(building, dropped, requireUpgradeValue);
  }
  fade_.Cancel();
  const Ref<CanvasGroup> master = buildingBarLite->masterCanvas;
  // The drop is already in the profile, so this sees the new fill. It only checks: the coin part
  // waits for the finish clip. When the row is not met, the call also ends the drag through
  // DeDragResume.
  if (DetermineIfAllOK(currentMode, true)) {
    if (master) master->alpha = 1;
  } else if (master) {
    // The bar stays readable for kFadeAfter seconds, then drops to half strength. The next drop
    // cancels the wait and ShowBars restores the alpha.
    fade_ = DelayedCall(this, kFadeAfter, [master] {
      if (master) master->alpha = 0.5f;
    });
  }
}

bool KYBuildingManager::DetermineIfAllOK(PopUpMode mode, bool checkOnly) {
  const BuildingTarget* step = nullptr;
  const BuildingUpgrade* row = CurrentRow(&step);
  if (!row || !RowMet(*row)) {
    // An unmet row is treated like the end of a drag: a single bar leaves and the pointer may
    // return.
    DeDragResume();
    return false;
  }
  if (checkOnly) return true;
  KYBuilding_BarLite& bar = *buildingBarLite;
  // A second finish clip finds the coin part already up.
  if (bar.safetyLock) return true;
  const Ref<DragBlock> building =
      DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step->ItemKey), 0);
  if (mode == PopUpMode::TwoRes && !bar.coinConstructorShown && buildingTwoResBanner)
    buildingTwoResBanner->PlayExit();
  // The banner hands over to the lite bar, which carries the coin part; a step filled before a restart
  // brings the bar up here first.
  if (building && (mode == PopUpMode::TwoRes || !bar.IsShown())) {
    const UserProfile& profile = SaveDataManager::GetProfile();
    // Picks the one resource the lite bar shows. A step that needs only rock shows rock, and one
    // that needs both shows wood. One that needs neither shows wood as 0/0 with a full bar.
    const bool wood = row->requireWood > 0 || row->requireRock <= 0;
    bar.ShowAndPopData(*building, wood ? ItemType::Wood : ItemType::Rock,
                       wood ? profile.currentFillWood : profile.currentFillRock,
                       static_cast<float>(wood ? row->requireWood : row->requireRock), 0);
  }
  // Has to follow ShowAndPopData, whose pop clip runs on the same player and would cut off the
  // coin clip.
  bar.ConstructCoinPart(row->requireCoin);
  ShowPointer(false);
  PlaySound("Tune_Won");
  return true;
}

void KYBuildingManager::ShowUpgradeTarget() {
  if (TutorFlags::LockMoveUpgradeRes) return;
  const BuildingTarget* step = nullptr;
  const BuildingUpgrade* row = CurrentRow(&step);
  if (!row) return ShowPointer(false);
  const Ref<DragBlock> building =
      DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step->ItemKey), 0);
  if (!building) return;
  // ShowBars and HideIndicator compare against this target, so the pointer reacts only to the
  // step's own building.
  currentUpgradeTarget = building;
  hasShown = true;
  object().SetParent(&building->object());
  object().SetActive(true);
  // A step that was filled before the game was left can be paid for at once.
  if (RowMet(*row)) {
    // Raises the coin part straight away, with no finish clip to wait for.
    DetermineIfAllOK(currentMode, false);
    return;
  }
  if (nextUpgradePointer) nextUpgradePointer->transform().SetPosition(Above(*building, kPointerHeight));
  ShowPointer(true);
  PlayClip(pointerAnimations, "PopUnlockBar");
}

void KYBuildingManager::HideIndicator(DragBlock& item) {
  // Moving some other item leaves the pointer alone. For the step's building, hasHide notes that
  // DeDragResume should bring it back.
  if (&item != currentUpgradeTarget.get()) return;
  hasHide = true;
  ShowPointer(false);
}

void KYBuildingManager::HideIndicatorAll() {
  hasHide = true;
  ShowPointer(false);
}

void KYBuildingManager::DeDragResume() {
  if (TutorFlags::Tutor_TeachBuilding) {
    // The hand shows again what goes into the step's building.
    switch (UserProfile::GetIntroStep()) {
      case 3: GX_TutorHand::SearchResourcesForBuilding(ItemType::Castle, std::array{10032, 10035}); break;
      case 5: GX_TutorHand::SearchResourcesForBuilding(ItemType::Pier, std::array{10034, 14012}); break;
      case 8: GX_TutorHand::SearchResourcesForBuilding(ItemType::Ship, std::array{10035, 14013}); break;
      default: break;
    }
  }
  KYBuilding_BarLite& bar = *buildingBarLite;
  if (hasShowLiteBar) {
    hasShowLiteBar = false;
    // A bar with its coin part up waits to be paid, and a full one is about to raise it: an exit now would
    // cut off the finish clip that does.
    const BuildingUpgrade* row = CurrentRow();
    // Only the single bar leaves between drops. The banner stays up until both of its requirements
    // are filled.
    if (currentMode == PopUpMode::SingleRes && !bar.safetyLock && !(row && RowMet(*row))) bar.PlayExit();
  }
  if (hasShown && hasHide) {
    hasHide = false;
    // The hide has been used up by now, even if the pointer does not return: an early step or a
    // raised bar does not keep it for later.
    if (UserProfile::GetIntroStep() < kPointerFromStep || BarUp()) return;
    // A bar on its way out lingers so that its count can be read; the pointer would cover it.
    const bool leaving = bar.canvasGroup && bar.canvasGroup->object().activeSelf();
    // BarUp was false above, so an object that is still active can only be playing its exit clip.
    if (!leaving) return ShowPointer(true);
    const float wait = bar.animations ? bar.animations->Length("Pop_BuildingBarExit") : 0;
    pointerBack_ = DelayedCall(this, wait, [this] {
      // A new drag may have raised a bar during the wait, so the state is checked again.
      if (!BarUp()) ShowPointer(true);
    });
  }
}

bool KYBuildingManager::BarUp() const {
  // An armed lite bar counts as up whatever clip it is playing, so the pointer cannot cover the
  // payment.
  return buildingBarLite->safetyLock || buildingBarLite->IsShown() ||
         (buildingTwoResBanner && buildingTwoResBanner->IsShown());
}

// Needs no popup: it is static and works from the step passed in, so it also runs when the popup
// has already gone.
void KYBuildingManager::RunPostBuildingUpgrade(const BuildingTarget& step) {
  BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(unlockedIslandThisTime, nullptr);
  // The popup goes first, so that the next step, which the tutorial may show at once, gets a new one.
  if (const Ref<KYBuildingManager> popup = instance) {
    if (popup->buildingTwoResBanner) Destroy(&popup->buildingTwoResBanner->object());
    Destroy(&popup->object());
    // Cleared here and not left to OnDestroy, so that a call to Instance from the next tutorial
    // step makes a fresh popup and does not find the discarded one.
    instance = nullptr;
    isCreated = false;
  }
  // The commit held upgrades back for the ceremony; the tutorial's next step holds them again if it must.
  TutorFlags::LockMoveUpgradeRes = false;
  GX_TutorManager::RunNextTutorial();
  Guarded("the experience of a building upgrade", [&step] {
    // Ten per level: reaching level 3 gives 30.
    const int stars = step.Level * 10;
    CommonUtil::AddExp(stars, true);
    // Without the building on the board the experience is still added; only the flight of the
    // stars is skipped.
    if (const Ref<DragBlock> building =
            DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(step.ItemKey), 0)) {
      CommonUtil::FlyObj_Exp(ItemType::Star, stars, building->object(), true);
    }
  });
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshPower();
}
