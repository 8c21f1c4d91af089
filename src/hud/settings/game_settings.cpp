/*
 * Runs the settings popup, its language, promo and cloud boxes, and the cells that compare a cloud
 * save with the local one. Setup finds or makes the one popup, and Init brings it back to its
 * first page with the stored values. A switch flips its member, stores it, redraws its row and
 * then applies it through the matching Do method, so the preferences, the popup and the running
 * game stay in step. The boxes open and close through OpenBox and CloseBox, where a delayed call
 * on the box itself hides it after its clip.
 */
#include "hud/settings/game_settings.h"

#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "data/product_settings.h"
#include "data/profile/game_data.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/screen.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "hud/overlay/open_over_hud.h"
#include "platform/quality/super_constant.h"
#include "services/common_util.h"
#include "services/lazy_utils.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_Setting";
// These times run beside the closing clips and decide when an object is hidden. A clip that lasts
// longer than its time is cut off.
constexpr float kBoxCloseSeconds = 0.35f;
constexpr float kCloudBoxCloseSeconds = 0.25f;
constexpr float kCellCloseSeconds = 0.35f;
constexpr int kTitleText = 405;
// "<NAME> LV" and "<NAME> <VALUE>": the order and the marks between are the language's.
constexpr int kSaveTitleText = 908806;
constexpr int kSwitchRowText = 908807;
// An index into kTierColors, as graphicLv is.
constexpr int kBlueTier = 4;

// Red, orange, green, cyan and blue for tiers 0 to 4, and purple for tier 5.
constexpr Color kTierColors[] = {{1, 0, 0, 1}, {1, 0.64705884f, 0, 1}, {0, 1, 0, 1},
                                 {0, 1, 1, 1}, {0, 0, 1, 1},           {0.75f, 0.3f, 1, 1}};

Preferences& Prefs() { return host().preferences(); }

// A key that was never stored counts as on, so a new player starts with music, sound and
// vibration. A stored value other than 1 counts as off.
bool StoredOn(std::string_view key) { return Prefs().Get(key, 1) == 1; }

void Store(std::string_view key, bool on) { Prefs().Set(key, on ? 1 : 0); }

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

// A field left empty in the template is passed over, here and in Say, so a layout may do without
// some of the objects.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace

// The cloud cells

void KY_CloudCell::Describe(Type<KY_CloudCell>& type) {
  // Registration goes by string, so renaming a C++ member leaves the name registered here as it
  // is.
  type.Field("theAni", &KY_CloudCell::theAni)
      .Field("confirm", &KY_CloudCell::confirm)
      .Field("cloud_NoData", &KY_CloudCell::cloud_NoData)
      .Field("cloud_Exist", &KY_CloudCell::cloud_Exist)
      .Field("cloud_Date", &KY_CloudCell::cloud_Date)
      .Field("cloud_Title", &KY_CloudCell::cloud_Title)
      .Field("cloud_Map", &KY_CloudCell::cloud_Map)
      .Field("cloud_Coin", &KY_CloudCell::cloud_Coin)
      .Field("cloud_Gem", &KY_CloudCell::cloud_Gem)
      .Field("local_Exist", &KY_CloudCell::local_Exist)
      .Field("local_Title", &KY_CloudCell::local_Title)
      .Field("local_Map", &KY_CloudCell::local_Map)
      .Field("local_Coin", &KY_CloudCell::local_Coin)
      .Field("local_Gem", &KY_CloudCell::local_Gem)
      .Operation("OnClickBtn", &KY_CloudCell::OnClickBtn)
      .Operation("OnClickExit", &KY_CloudCell::OnClickExit);
}

// The direction is kept for OnClickBtn, which later has to know which of the popup's confirmations
// the tap means. A null profile stands for an empty cloud.
void KY_CloudCell::SetUpLoad(const UserProfile* up) {
  _loadform = loadForm::upload;
  Fill(up);
}

void KY_CloudCell::SetDownLoad(const UserProfile* up) {
  _loadform = loadForm::download;
  Fill(up);
}

// Fills both sides of the comparison. Without a cloud profile cloud_NoData takes the place of
// cloud_Exist and the cloud labels keep their old texts; the local side is written either way.
void KY_CloudCell::Fill(const UserProfile* up) {
  if (theAni) theAni->Restart(CommonUtil::openAni);
  // Both sides carry the same title, so it is built once, before the test for a cloud profile.
  const std::string title = ReplaceAll(GameLanguageManager::GetText(kSaveTitleText), "<NAME>",
                                       GameLanguageManager::GetText(kTitleText));
  Show(cloud_NoData, !up);
  Show(cloud_Exist, up != nullptr);
  if (up) {
    const auto saved = up->userCountDown.Find(static_cast<int>(KY_CountItem::LastSaveTime));
    // A save without a LastSaveTime entry shows the date that ToDateForm makes of 0.
    Say(cloud_Date, LazyUtils::ToDateForm(saved ? *saved : 0));
    Say(cloud_Title, title);
    Say(cloud_Map, std::to_string(up->unlockedTiles));
    Say(cloud_Coin, std::to_string(up->userCoin));
    Say(cloud_Gem, std::to_string(up->userGem));
  }
  const UserProfile& local = SaveDataManager::GetProfile();
  Say(local_Title, title);
  Say(local_Map, std::to_string(local.unlockedTiles));
  Say(local_Coin, std::to_string(local.userCoin));
  Say(local_Gem, std::to_string(local.userGem));
}

// The cell changes no save itself: it passes the tap to the open popup, and does nothing when
// there is none.
void KY_CloudCell::OnClickBtn() {
  const Ref<KY_Setting> popup = KY_Setting::instance;
  if (!popup) return;
  if (_loadform == loadForm::download) popup->OnClickConfirmDownSave();
  if (_loadform == loadForm::upload) popup->OnClickConfirmUpSave();
}

void KY_CloudCell::OnClickExit() {
  if (theAni) theAni->Play(CommonUtil::closeAni);
  // The cell is only hidden, not destroyed, so that SetUpLoad or SetDownLoad can fill it again.
  DelayedCall(this, kCellCloseSeconds, [this] { object().SetActive(false); });
}

// Opening and closing

void KY_Setting::Describe(Type<KY_Setting>& type) {
  type.Base<MetaScreen>()
      .Field("music_On", &KY_Setting::music_On)
      .Field("music_Off", &KY_Setting::music_Off)
      .Field("soundFx_On", &KY_Setting::soundFx_On)
      .Field("soundFx_Off", &KY_Setting::soundFx_Off)
      .Field("vibration_On", &KY_Setting::vibration_On)
      .Field("vibration_Off", &KY_Setting::vibration_Off)
      .Field("music_text", &KY_Setting::music_text)
      .Field("soundFx_text", &KY_Setting::soundFx_text)
      .Field("vibration_text", &KY_Setting::vibration_text)
      .Field("effect_text", &KY_Setting::effect_text)
      .Field("language_Box", &KY_Setting::language_Box)
      .Field("language_Ani", &KY_Setting::language_Ani)
      .Field("language_Button", &KY_Setting::language_Button)
      .Field("cloud_SaveBox", &KY_Setting::cloud_SaveBox)
      .Field("cloud_SaveCell", &KY_Setting::cloud_SaveCell)
      .Field("cloud_SaveAni", &KY_Setting::cloud_SaveAni)
      .Field("cloud_LoadBox", &KY_Setting::cloud_LoadBox)
      .Field("cloud_LoadCell", &KY_Setting::cloud_LoadCell)
      .Field("cloud_LoadAni", &KY_Setting::cloud_LoadAni)
      .Field("promo_Box", &KY_Setting::promo_Box)
      .Field("promo_Ani", &KY_Setting::promo_Ani)
      .Field("superKill", &KY_Setting::superKill)
      .Operation("OnClickExit", &KY_Setting::OnClickExit)
      .Operation("OnClickMusic", &KY_Setting::OnClickMusic)
      .Operation("OnClickSoundFX", &KY_Setting::OnClickSoundFX)
      .Operation("OnClickVibration", &KY_Setting::OnClickVibration)
      .Operation("OnClickGraphic", &KY_Setting::OnClickGraphic)
      .Operation("OnClickLanguageBox", &KY_Setting::OnClickLanguageBox)
      .Operation("OnChooseLang", &KY_Setting::OnChooseLang)
      .Operation("OnClickExitLanguageBox", &KY_Setting::OnClickExitLanguageBox)
      .Operation("OnClickCloudSave", &KY_Setting::OnClickCloudSave)
      .Operation("OnClickCloudLoad", &KY_Setting::OnClickCloudLoad)
      .Operation("OnClickPromoCode", &KY_Setting::OnClickPromoCode)
      .Operation("OnClickPromoCodeExit", &KY_Setting::OnClickPromoCodeExit)
      .Operation("OnClickSendPromoCode", &KY_Setting::OnClickSendPromoCode)
      .Operation("OnClickTerms", &KY_Setting::OnClickTerms)
      .Operation("OnClickQuit", &KY_Setting::OnClickQuit)
      .Operation("OnClickFacebook", &KY_Setting::OnClickFacebook)
      .Operation("OnClickYouTube", &KY_Setting::OnClickYouTube)
      .Operation("OpenCloudSave", &KY_Setting::OpenCloudSave)
      .Operation("OpenCloudLoad", &KY_Setting::OpenCloudLoad)
      .Operation("OnClickConfirmUpSave", &KY_Setting::OnClickConfirmUpSave)
      .Operation("OnPressCancelUpSave", &KY_Setting::OnPressCancelUpSave)
      .Operation("OnClickConfirmDownSave", &KY_Setting::OnClickConfirmDownSave)
      .Operation("OnPressCacnelDownSave", &KY_Setting::OnPressCacnelDownSave);
}

void KY_Setting::OnCreate() {
  instance = this;
  // Taken before the first SetEffect, which may replace the outline with white. Read any later,
  // the template's own colour could be lost.
  if (effect_text) templateOutline_ = effect_text->outlineColor;
  FillLanguageBox();
}

void KY_Setting::OnDestroy() {
  // After OnClickExit the slot may already belong to a newer popup, which has to keep it.
  if (instance.get() == this) instance = nullptr;
  MetaScreen::OnDestroy();
}

void KY_Setting::Setup() {
  // OnCreate sets instance too. Init runs for a popup that was already open as well, so a second
  // Setup takes it back to its first page.
  if (!instance) instance = OpenOverHud<KY_Setting>(kTemplate);
  instance->Init();
}

void KY_Setting::Init() {
  for (const Ref<Object>& box : {cloud_SaveBox, cloud_LoadBox, language_Box, promo_Box, superKill}) {
    // A box closed just before may still have its delayed hiding pending. Left alone, that call
    // would hide the box after the player had opened it again.
    if (box) CancelTweens(box);
    Show(box, false);
  }
  if (theAni) theAni->Restart(CommonUtil::openAni);
  UI_BuildingDetails::ClosePanelIfExist();
  UI_HeroDetails::ClosePanelIfExist();
  MetaScreen::Open(false);
  // Reads the preferences anew, so the rows show what is stored and not what the members last
  // held.
  Refresh();
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickExit() {
  // A second tap during the fade must not start the closing again.
  if (closing()) return;
  // The next Setup makes a new popup, also while this one fades.
  if (instance.get() == this) instance = nullptr;
  Close(false, false);
  PlaySound("Touch_Popup");
}

// The stored preferences

bool KY_Setting::NeedBGMMusic() { return StoredOn(music_PKey); }

// Brings the stored sound and vibration settings into force without drawing any row. The music and
// the quality are read too, but not applied here.
void KY_Setting::Presetup() {
  ReadPerf();
  DoSound();
  DoVibration();
}

void KY_Setting::ReadPerf() {
  isMusicON = StoredOn(music_PKey);
  isSoundFXON = StoredOn(soundFX_PKey);
  isVibrationOn = StoredOn(vibration_PKey);
  // The default is tier 0. The number is taken as stored, and SetEffect checks its range before
  // using it as an index.
  graphicLv = Prefs().Get(quality_PKey, 0);
}

void KY_Setting::DoMusic() {
  const Ref<SoundHandler> sound = SoundHandler::instance;
  if (!sound) return;
  if (isMusicON) {
    sound->ResumeBackground();
  } else {
    sound->StopBackground();
  }
}

void KY_Setting::DoSound() {
  // The preference says on and the handler says mute, hence the negation.
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->isMute = !isSoundFXON;
}

void KY_Setting::DoVibration() { SuperConstant::On_Vibration = isVibrationOn; }

void KY_Setting::DoQuality() { screen().quality = graphicLv; }

// Showing

void KY_Setting::Refresh() {
  ReadPerf();
  ShowSwitch(music_On, music_Off, music_text, kMusicText, isMusicON);
  ShowSwitch(soundFx_On, soundFx_Off, soundFx_text, kSoundText, isSoundFXON);
  ShowSwitch(vibration_On, vibration_Off, vibration_text, kVibrationText, isVibrationOn);
  SetEffect();
}

// One of the two objects shows at a time. The row's text is built in two steps from the language's
// pattern: with the pattern "<NAME> <VALUE>", the name "Music" gives "Music <VALUE>", and then the
// value "On" gives "Music On".
void KY_Setting::ShowSwitch(const Ref<Object>& on, const Ref<Object>& off, const Ref<FontPro>& label,
                            int textId, bool isOn) {
  Show(on, isOn);
  Show(off, !isOn);
  const std::string row = ReplaceAll(GameLanguageManager::GetText(kSwitchRowText), "<NAME>",
                                     GameLanguageManager::GetText(textId));
  Say(label, ReplaceAll(row, "<VALUE>", GameLanguageManager::GetText(isOn ? kOnText : kOffText)));
}

void KY_Setting::SetEffect() {
  // graphicLv indexes kTierColors, whose six entries cover 0 to 5, so kHighestTier must not pass
  // 5. A tier out of range leaves the label as it was.
  if (!effect_text || graphicLv < 0 || graphicLv > kHighestTier) return;
  // The tiers' texts need consecutive ids in the order of the tiers: tier 2 takes kFirstTierText +
  // 2.
  effect_text->SetText(GameLanguageManager::GetText(kFirstTierText + graphicLv));
  effect_text->color = kTierColors[graphicLv];
  // The dark blue of tier 4 reads only on a light outline.
  effect_text->outlineColor = graphicLv == kBlueTier ? kWhite : templateOutline_;
}

// The switches

void KY_Setting::OnClickMusic() {
  isMusicON = !isMusicON;
  Store(music_PKey, isMusicON);
  ShowSwitch(music_On, music_Off, music_text, kMusicText, isMusicON);
  // DoMusic acts on the member, so it has to come after the flip.
  DoMusic();
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickSoundFX() {
  isSoundFXON = !isSoundFXON;
  Store(soundFX_PKey, isSoundFXON);
  ShowSwitch(soundFx_On, soundFx_Off, soundFx_text, kSoundText, isSoundFXON);
  DoSound();
  // After the change: switching the effects off is silent.
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickVibration() {
  isVibrationOn = !isVibrationOn;
  Store(vibration_PKey, isVibrationOn);
  ShowSwitch(vibration_On, vibration_Off, vibration_text, kVibrationText, isVibrationOn);
  DoVibration();
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickGraphic() {
  // Steps up one tier at a time. At kHighestCycledTier, or with a stored tier above it, the next
  // tap goes back to 0.
  graphicLv = graphicLv + 1 > kHighestCycledTier ? 0 : graphicLv + 1;
  Prefs().Set(quality_PKey, graphicLv);
  SetEffect();
  DoQuality();
  PlaySound("Touch_Cancel");
}

// The language

void KY_Setting::OnClickLanguageBox() {
  OpenBox(language_Box, language_Ani);
  PlaySound("Touch_Cancel");
}

// A button for each language that has texts, in the language's own name, in a box as tall as they need.
void KY_Setting::FillLanguageBox() {
  if (!language_Button) return;
  // The copies go under the template's own parent, whose GridLayout places them.
  const Ref<Object> grid = language_Button->parent();
  const std::vector<LanguageType> languages = GameLanguageManager::Selectable();
  for (const LanguageType language : languages) {
    const Ref<Object> button = Instantiate(*language_Button, grid);
    button->name = NameOf(language);
    // Set explicitly, so that a template kept hidden still gives visible buttons.
    button->SetActive(true);
    if (const Ref<Label> label = button->GetComponentInChildren<Label>()) {
      label->SetText(Languages::getLanuageName(language));
      // Its own letter forms: a Japanese name drawn in a Chinese face reads as foreign.
      label->language = Languages::TagOf(language);
    }
    // The language is captured by value, so each button keeps its own after the loop has moved on.
    // The template has to carry a Button.
    button->GetComponent<Button>()->onClick.listeners.Add(
        this, [this, language] { OnChooseLang(static_cast<int>(language)); });
  }
  // The window keeps its height from the template at least, which the title and the close button need.
  const Ref<GridLayout> layout = grid ? grid->GetComponent<GridLayout>() : nullptr;
  const Ref<Object> window = grid ? grid->parent() : nullptr;
  if (!layout || !window) return;
  // At least one column, as the next line divides by it.
  const int columns = std::max(layout->columns, 1);
  // Whole rows, rounded up in integers before the cast: 7 languages in 3 columns give (7 + 2) / 3
  // = 3 rows, and 6 give 8 / 3 = 2.
  const float rows = static_cast<float>((std::ssize(languages) + columns - 1) / columns);
  // The window's frame is what it has beyond its content's inset.
  const float frame = window->transform().size().y - grid->transform().size().y;
  // There is one gap fewer than there are rows: 3 rows of 80 with a spacing of 10 need 240 + 20 =
  // 260.
  const float content = rows * layout->cellSize.y + (rows - 1) * layout->spacing.y;
  const float height = std::max(window->transform().size().y, frame + content);
  // Only the height is new; the width is written back as it was.
  window->transform().SetSizeDelta({window->transform().sizeDelta().x, height});
}

void KY_Setting::OnChooseLang(int lang) {
  // The texts are loaded again, and the labels that the code writes follow them here.
  GameData::SetLocalGameLanguage(static_cast<LanguageType>(lang));
  // The box fades while Refresh rewrites the three switch rows and the quality label in the new
  // language.
  CloseBox(language_Box, language_Ani, kBoxCloseSeconds);
  Refresh();
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickExitLanguageBox() {
  CloseBox(language_Box, language_Ani, kBoxCloseSeconds);
  PlaySound("Touch_Cancel");
}

// The services that are not there

void KY_Setting::OnClickCloudSave() {
  QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kCloudUnavailableText));
  PlaySound("Touch_Cancel");
}

// Both buttons give the same message and sound.
void KY_Setting::OnClickCloudLoad() { OnClickCloudSave(); }

void KY_Setting::OnClickPromoCode() {
  OpenBox(promo_Box, promo_Ani);
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickPromoCodeExit() {
  CloseBox(promo_Box, promo_Ani, kBoxCloseSeconds);
  PlaySound("Touch_Cancel");
}

void KY_Setting::OnClickTerms() { host().OpenLink(std::string(ProductSettings::kPrivacyPage)); }

void KY_Setting::OnClickQuit() { host().RequestQuit(); }

void KY_Setting::OpenCloudSave() { Show(cloud_SaveBox, true); }
void KY_Setting::OpenCloudLoad() { Show(cloud_LoadBox, true); }
void KY_Setting::CloseCloudSave() { CloseBox(cloud_SaveBox, cloud_SaveAni, kCloudBoxCloseSeconds); }
void KY_Setting::CloseCloudLoad() { CloseBox(cloud_LoadBox, cloud_LoadAni, kCloudBoxCloseSeconds); }

// Uses the save box and the cell's upload form, while OpenConfirmSave below uses the load box and
// the download form. No clip is passed, because the cell restarts its own opening clip when it is
// filled. A null cloudSave shows the cell's no-data side.
void KY_Setting::OpenCheckOverwrite(const UserProfile* cloudSave) {
  OpenBox(cloud_SaveBox, nullptr);
  if (cloud_SaveCell) cloud_SaveCell->SetUpLoad(cloudSave);
}

void KY_Setting::OpenConfirmSave(const UserProfile* cloudSave) {
  OpenBox(cloud_LoadBox, nullptr);
  if (cloud_LoadCell) cloud_LoadCell->SetDownLoad(cloudSave);
}

// The boxes

void KY_Setting::OpenBox(const Ref<Object>& box, const Ref<ClipPlayer>& clip) {
  if (!box) return;
  // A box that is still closing stays open.
  CancelTweens(box);
  box->SetActive(true);
  // Restarted from its beginning, as the closing clip may have been cut short.
  if (clip) clip->Restart(CommonUtil::openAni);
}

// The box stays active while its clip plays and is hidden after the given seconds. The delayed
// call belongs to the box, which is what lets OpenBox and Init cancel it through CancelTweens.
void KY_Setting::CloseBox(const Ref<Object>& box, const Ref<ClipPlayer>& clip, float seconds) {
  // A box that is already hidden needs neither a clip nor a pending call, which could hide it
  // after a later opening.
  if (!box || !box->activeSelf()) return;
  if (clip) clip->Play(CommonUtil::closeAni);
  DelayedCall(box, seconds, [box] { box->SetActive(false); });
}
