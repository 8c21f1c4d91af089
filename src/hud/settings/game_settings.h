// The settings popup: the player's switches for music, sound effects and vibration, the graphics tier, the
// language, the privacy page and quitting, all kept as stored preferences. Its cloud boxes and promo code
// answer that there is no such service.
#pragma once

#include <string_view>
#include <vector>

#include "data/profile/user_profile.h"
#include "meta/screens/meta_screen.h"
#include "services/widgets/font_pro.h"

// One side by side view of a saved game in the cloud and the one on the device.
class KY_CloudCell : public engine::Component {
 public:
  enum class loadForm { none = 0, upload = 1, download = 2 };

  static void Describe(engine::Type<KY_CloudCell>& type);

  // The cloud's side from `up`, or its no-data panel when there is none; the device's side from the profile.
  void SetUpLoad(const UserProfile* up);
  void SetDownLoad(const UserProfile* up);
  void OnClickBtn();
  void OnClickExit();

  engine::Ref<engine::ClipPlayer> theAni;
  engine::Ref<engine::Object> confirm, cloud_NoData, cloud_Exist, local_Exist;
  engine::Ref<FontPro> cloud_Date, cloud_Title, cloud_Map, cloud_Coin, cloud_Gem;
  engine::Ref<FontPro> local_Title, local_Map, local_Coin, local_Gem;
  loadForm _loadform = loadForm::none;

 private:
  void Fill(const UserProfile* up);
};

class KY_Setting : public MetaScreen {
 public:
  static constexpr std::string_view music_PKey = "setting_Music";
  static constexpr std::string_view soundFX_PKey = "setting_SoundFX";
  static constexpr std::string_view vibration_PKey = "setting_Vibration";
  static constexpr std::string_view quality_PKey = "setting_Quality";

  static void Describe(engine::Type<KY_Setting>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Opens the popup over the HUD and holds the board while it is open.
  static void Setup();
  // Music is on until the player switches it off.
  static bool NeedBGMMusic();
  // At start-up: the stored sound effects and vibration. The home scene starts its music by NeedBGMMusic,
  // and the quality manager applies the stored tier.
  static void Presetup();

  void OnClickExit();
  void OnClickMusic();
  void OnClickSoundFX();
  void OnClickVibration();
  void OnClickGraphic();
  void OnClickLanguageBox();
  void OnChooseLang(int lang);
  void OnClickExitLanguageBox();
  void OnClickCloudSave();
  void OnClickCloudLoad();
  void OnClickPromoCode();
  void OnClickPromoCodeExit();
  void OnClickSendPromoCode() {}
  void OnClickTerms();
  void OnClickQuit();
  void OnClickFacebook() {}
  void OnClickYouTube() {}

  // The cloud boxes, kept for a cloud save that does not exist: nothing opens them with a saved game.
  void OpenCloudSave();
  void OpenCloudLoad();
  void CloseCloudSave();
  void CloseCloudLoad();
  void OpenCheckOverwrite(const UserProfile* cloudSave);
  void OpenConfirmSave(const UserProfile* cloudSave);
  void OnClickConfirmUpSave() {}
  void OnPressCancelUpSave() { CloseCloudSave(); }
  void OnClickConfirmDownSave() {}
  void OnPressCacnelDownSave() { CloseCloudLoad(); }

  // The three switches and the tier, as last read or changed.
  static inline bool isMusicON = true;
  static inline bool isSoundFXON = true;
  static inline bool isVibrationOn = true;
  static inline int graphicLv = 0;

  static inline engine::Ref<KY_Setting> instance;

  static constexpr int kOnText = 3001;
  static constexpr int kOffText = 3002;
  static constexpr int kMusicText = 3003;
  static constexpr int kSoundText = 3004;
  static constexpr int kVibrationText = 3009;
  static constexpr int kCloudUnavailableText = 121;
  // Tiers 0 to 4 are 3018 to 3022; 3023 is tier 5, which only the first launch chooses.
  static constexpr int kFirstTierText = 3018;
  static constexpr int kHighestCycledTier = 4;
  static constexpr int kHighestTier = 5;

  engine::Ref<engine::Object> music_On, music_Off, soundFx_On, soundFx_Off, vibration_On, vibration_Off;
  engine::Ref<FontPro> music_text, soundFx_text, vibration_text, effect_text;
  engine::Ref<engine::Object> language_Box, cloud_SaveBox, cloud_LoadBox, promo_Box, superKill;
  // The hidden model of the language box's buttons.
  engine::Ref<engine::Object> language_Button;
  engine::Ref<engine::ClipPlayer> language_Ani, cloud_SaveAni, cloud_LoadAni, promo_Ani;
  engine::Ref<KY_CloudCell> cloud_SaveCell, cloud_LoadCell;

 private:
  void Init();
  void FillLanguageBox();
  static void ReadPerf();
  static void DoMusic();
  static void DoSound();
  static void DoVibration();
  static void DoQuality();
  void Refresh();
  void ShowSwitch(const engine::Ref<engine::Object>& on, const engine::Ref<engine::Object>& off,
                  const engine::Ref<FontPro>& label, int textId, bool isOn);
  void SetEffect();
  // Plays the box's closing clip and hides it `seconds` later, unless it was opened again meanwhile.
  void CloseBox(const engine::Ref<engine::Object>& box, const engine::Ref<engine::ClipPlayer>& clip,
                float seconds);
  static void OpenBox(const engine::Ref<engine::Object>& box, const engine::Ref<engine::ClipPlayer>& clip);

  engine::Color templateOutline_;
};
