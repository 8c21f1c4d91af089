/*
 * Runs the popup as a one-way sequence: Show fills it and points the hand at the field,
 * OnClickSubmitName accepts a name, OnClickOK pays out, and OnCoinsArrived finishes and destroys
 * it. The flags named_ and taken_ keep the two presses in that order and let each take effect
 * once. Coins, gems, boxes and the tutorial step are booked at the press, while counters, tiles
 * and title follow in delayed calls. Calls that may outlive the popup carry copies or look up what
 * they need when they fire. The title's callback then starts the next tutorial.
 */
#include "meta/gift/welcome_gift.h"

#include "battle/prepare/ready_go.h"
#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/counter_hud.h"
#include "services/flights/flights.h"
#include "services/notices/big_title.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_GiftManager";
constexpr std::string_view kPresetName = "Mossbell";
constexpr int kTitleText = 172;
constexpr int kNoNameText = 190;
constexpr int kRudeNameText = 191;
constexpr int kLongNameText = 192;
constexpr int kUpperLineText = 193;
constexpr int kLowerLineText = 194;
constexpr int kGiftStep = 12;
constexpr float kHandAfter = 0.5f;
constexpr float kHandScale = 8;
constexpr float kHandAlongField = 150;
constexpr float kFireworkSeconds = 4;
constexpr int kFlyingCoins = 10;
constexpr float kDestroyAfterArrival = 2;
constexpr float kTilesAfterArrival = 0.5f;
constexpr int kRisingTiles = 4;

// A character above U+FFFF takes a surrogate pair and counts twice: eight such emoji make 16 units
// and exceed kLongestName, while fifteen plain letters just fit.
int Utf16Length(std::string_view text) {
  int units = 0;
  for (const char32_t c : DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
  return units;
}

void PlaySound(std::string_view name) {
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(name, 1);
}

}  // namespace

void KY_GiftManager::Describe(Type<KY_GiftManager>& type) {
  type.Field("mainCanvas", &KY_GiftManager::mainCanvas)
      .Field("animations", &KY_GiftManager::animations)
      .Field("buttonOK", &KY_GiftManager::buttonOK)
      .Field("buttonName", &KY_GiftManager::buttonName)
      .Field("nameLabel", &KY_GiftManager::nameLabel)
      .Field("nameField", &KY_GiftManager::nameField)
      .Operation("OnClickTextField", &KY_GiftManager::OnClickTextField)
      .Operation("OnTextUpdate", &KY_GiftManager::OnTextUpdate)
      .Operation("OnClickSubmitName", &KY_GiftManager::OnClickSubmitName)
      .Operation("OnClickOK", &KY_GiftManager::OnClickOK);
}

// Checks the focus itself, so the hand goes away however the field came to be focused, not just
// through the registered touch operation.
void KY_GiftManager::OnFrame(float /*dt*/) {
  if (nameField->focused() && GX_TutorHand2D::instance && GX_TutorHand2D::instance->object().activeSelf())
    OnClickTextField();
}

void KY_GiftManager::OnDestroy() {
  mainCanvas = nullptr;
  // Compared first, so that destroying an older popup does not clear the reference to a newer one.
  if (instance.get() == this) instance = nullptr;
}

Ref<KY_GiftManager> KY_GiftManager::GetInstance() {
  if (!instance) instance = OpenOverHud<KY_GiftManager>(kTemplate);
  return instance;
}

void KY_GiftManager::Show() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    mainCanvas->ShowOn(hud->uiCamera);
    // Paired with ResumeAllUI(false) in OnClickOK; the HUD stays hidden through naming and the
    // rewards.
    hud->HideAllUI(false);
  }
  nameLabel->SetText(GameLanguageManager::GetText(kTitleText));
  animations->Restart("KY_Gift_Show");
  nameField->SetText(kPresetName);
  // Called directly, so the submit button already matches the preset name before the player edits
  // anything.
  OnTextUpdate();
  // The preset can be submitted within this half second, so named_ is tested again when the call
  // fires; otherwise the hand would point at a field that is finished with.
  DelayedCall(this, kHandAfter, [this] {
    if (named_) return;
    // Towards the end of the field, where the letters are not covered.
    const Vec3 spot = nameField->transform().TransformPoint(Vec3(kHandAlongField, 0, 0));
    GX_TutorHand2D::GetHand(nameField->object(), kHandScale)->PointToPosition(spot, 0).DoPress(true);
  });
}

void KY_GiftManager::OnClickTextField() {
  if (const Ref<GX_TutorHand> hand = GX_TutorHand2D::instance) hand->SetActive(false);
}

// The text is not trimmed here, so a name of spaces alone still shows the button; CheckName
// refuses it on submission.
void KY_GiftManager::OnTextUpdate() { buttonName->object().SetActive(!named_ && !nameField->text().empty()); }

// Trimming comes first and changes the caller's string, so outer spaces count neither as a name
// nor towards the length. The first failing test decides the notice: empty, then too long, then
// wording.
int KY_GiftManager::CheckName(std::string& name) {
  name = TrimSpace(name);
  if (name.empty()) return kNoNameText;
  if (Utf16Length(name) > kLongestName) return kLongNameText;
  if (!TextInputHelper::CheckIfNameOK(name)) return kRudeNameText;
  return 0;
}

void KY_GiftManager::OnClickSubmitName() {
  if (named_) return;
  std::string name = nameField->text();
  // A refusal leaves named_ false and the field as it was, so the player can correct the name and
  // submit again.
  if (const int refusal = CheckName(name)) return QN_BlockNotification::ShowMessage(refusal);

  // Set before the field is closed, so that a text update from here on cannot bring the submit
  // button back.
  named_ = true;
  OnClickTextField();
  buttonName->object().SetActive(false);
  nameField->EndEditing();
  // The player's own words, shown as they stand: the label reads no tags.
  nameLabel->richText = false;
  nameLabel->SetText(name);
  SaveDataManager::GetProfile().playerName = name;
  if (const Ref<MyIslandFlag> flag = MyIslandFlag::instance) flag->SetName(name);
  // Stored before the HUD is asked to check for the speed-up, so that the check can see the new
  // time.
  SaveDataManager::GetProfile().speedUpDropBoxTime = QN_TimeUtils::GetTimeNow();
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->CheckHaveSpeedUpDropBox();
  animations->Play("KY_Gift_ShowRewards");
  PlaySound("UI_WarmTone");
}

void KY_GiftManager::OnClickOK() {
  // The order of the tests matters: a press before naming returns without touching taken_, so it
  // does not use up the gift. The first valid press sets taken_, and later ones stop here.
  if (!named_ || std::exchange(taken_, true)) return;
  buttonOK->SetInteractable(false);

  CommonUtil::AddCoin(kCoins);
  CommonUtil::AddGem(kGems);
  CommonUtil::AddNormalBox(kDropBoxes);
  UserProfile::UpdateIntroStep(kGiftStep, kGiftStep + 1);
  UserProfile::UpdateTileDirect(kTilesAfter);

  if (const Ref<DragBlock> castle = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle))
    MapEffectUtils::PlayFireWorkEffect(castle->object());

  risen_.clear();
  // Asks for offsets -4, -3, -2 and -1, after UpdateTileDirect has set the new count. An offset
  // without a tile is skipped, so risen_ can hold fewer than four.
  for (int delta = -kRisingTiles; delta < 0; ++delta) {
    const Ref<IslandBlock> tile = MergeScoreManager::GetNextUnlockIsland(delta);
    if (!tile) continue;
    tile->object().SetActive(true);
    if (const Ref<DragBlock> bonus = DragIslandHelper::UnlockIslandVisual(*tile))
      bonus->object().SetActive(true);
    // Remembered for OnCoinsArrived, which makes these tiles available on the board; until then
    // they are just shown.
    risen_.push_back(tile);
  }

  // Not bound to the popup, which may be gone by then: without a flight it is destroyed about 2.4
  // seconds after the press (0.4 + 2), before these 4 seconds are up.
  DelayedCall(kFireworkSeconds, [] {
    MapEffectUtils::ClearFirework();
    if (const Ref<RaidButton> raid = RaidButton::instance) raid->ShowButton();
    if (const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance) islands->ShowCaveIsland(false);
  });

  // The flight holds this callback without being tied to the popup, so the reference is tested
  // before use.
  const Ref<KY_GiftManager> self = this;
  const auto arrived = [self] {
    if (self) self->OnCoinsArrived();
  };
  const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  const Ref<Object> coin = LoadTemplate("Prefabs/FlyObj_Coin");
  if (hud && coin && Camera::Main() && CounterHud::current && hud->Top_Coin) {
    // The ten coins are for show; the 80 coins were credited above and do not depend on the
    // flight.
    Flights::Fly2DCoinTo2D(*coin, buttonOK->transform().position(), hud->Top_Coin->transform().position(),
                           ItemType::Coin, kFlyingCoins, arrived);
  } else {
    // Nowhere to fly to: the gift still arrives, or the tutorial would wait for it for good.
    DelayedCall(this, 0.4f, arrived);
  }

  animations->Play("KY_Gift_Exit");
  PlaySound("Merge/BigMap_Unlocking_SRC");
  if (hud) {
    hud->ResumeAllUI(false);
    for (const Ref<Object>& button : hud->otherButtons) {
      if (button) button->SetActive(true);
    }
    if (hud->autoMergeBase) hud->autoMergeBase->object().SetActive(true);
    if (hud->adviserButton) hud->adviserButton->SetActive(true);
    if (hud->speedUpButton) hud->speedUpButton->SetActive(true);
  }
}

// Reached by the flight or by the fallback delay. The counters are refreshed here rather than at
// the press, so that they change as the coins land.
void KY_GiftManager::OnCoinsArrived() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    hud->RefreshUICoin();
    hud->RefreshUIGem();
  }
  if (const Ref<DropItemManager> boxes = DropItemManager::Instance) {
    boxes->SwitchToTutor(false);
    boxes->SetupButton();
  }
  DestroyAfter(object(), kDestroyAfterArrival);
  // Bound to nothing: the popup is gone before the title ends.
  DelayedCall(kTilesAfterArrival, [tiles = risen_] {
    for (const Ref<IslandBlock>& tile : tiles) {
      if (!tile) continue;
      // The tiles were copied into the callback, so this works without risen_. Each is tested
      // again, as it may have gone during the delay.
      DragBlockManager::AddAvailableIsland(*tile);
      tile->AssignUnlockStep(5, false, false);
      if (tile->dragItem) tile->dragItem->object().SetActive(true);
    }
    KY_BigTitle::GetInstance()->Setup(GameLanguageManager::GetText(kUpperLineText),
                                      GameLanguageManager::GetText(kLowerLineText),
                                      [] { GX_TutorManager::RunNextTutorial(); });
  });
}
