/*
 * Works the settings popup as a player does and checks each change in three places: the labels,
 * the stored preferences, and the sound, vibration or quality that it governs. The fixture starts
 * a game past the tutorial, if asked with preferences left by an earlier run, and its helpers read
 * the popup, the preferences and the playing sounds. Tests also cover the promo and language
 * boxes, and a popup opened while the last one still fades. Opening the popup takes the board from
 * the player, and closing it must give it back.
 */
#include "hud/settings/game_settings.h"

#include "board/input/board_touch.h"
#include "data/product_settings.h"
#include "data/profile/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/screen.h"
#include "engine/text/glyph.h"
#include "journeys/town_journey.h"
#include "platform/haptics/super_vibration.h"
#include "platform/quality/super_constant.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

namespace {

using namespace engine;

// The static helpers go through the live singletons, so they need a started game, and Shown also
// needs an open popup.
class SettingsJourneyTest : public TownJourneyTest {
 protected:
  void StartPastTheTutorial(std::initializer_list<std::pair<const char*, int>> stored = {}) {
    // What an earlier run stored, as the home folder keeps it.
    Start({.profile = Json::Parse(R"({"introStep": 25})")});
    // With nothing to store, this stays a first start on which the game picks its own defaults.
    if (stored.size() == 0) return;
    // The preferences belong to a running host, so they are set in a first run. That run then
    // quits, and a second one without a profile reads them back from the home folder.
    for (const auto& [key, value] : stored) pilot->host().preferences().Set(key, value);
    Play("quit");
    pilot.reset();
    Start();
  }
  void Open() {
    Play("tap SettingsButton");
    Play("wait 0.5");
  }
  // The fallback of -1 keeps a key that was never stored apart from a switch stored as off, which
  // is 0.
  static int Stored(std::string_view key) { return engine::host().preferences().Get(key, -1); }
  // True only while the camera is disabled and dragging is stopped as well.
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
  static bool Shown(const char* path) {
    // Reads the object's own flag, so a hidden parent makes no difference; the path starts below
    // the popup's content.
    return KY_Setting::instance->object().Find(Format("Window/Content/{}", path))->activeSelf();
  }
  static bool Playing(std::string_view sound) {
    // Compares the clip itself, because the handler's object carries several sources and any of
    // them may be the one that plays it.
    const Asset<Sound> clip = resources().Load<Sound>(Format("Sound/{}", sound));
    for (const Ref<AudioSource>& source : SoundHandler::instance->object().GetComponents<AudioSource>()) {
      if (source->isPlaying() && source->sound == clip) return true;
    }
    return false;
  }
  static const std::string& Label(const Ref<FontPro>& label) { return label->text(); }
};

TEST_F(SettingsJourneyTest, TheHudOpensItHoldingTheBoardAndEachSwitchIsStoredShownAndApplied) {
  StartPastTheTutorial();
  EXPECT_TRUE(SuperConstant::On_Vibration) << "a first start has vibration on";
  Open();
  ASSERT_TRUE(KY_Setting::instance);
  EXPECT_TRUE(BoardHeld());
  // Keeps the popup at hand for its labels; the closing is checked later through the instance.
  const Ref<KY_Setting> popup = KY_Setting::instance;
  EXPECT_EQ(Label(popup->music_text), "Music On");
  EXPECT_EQ(Label(popup->soundFx_text), "Sound On");
  EXPECT_EQ(Label(popup->vibration_text), "Vibration On");
  // The quality manager chose the tier of the device's memory as the game first started.
  EXPECT_EQ(Label(popup->effect_text), "Graphics High");
  EXPECT_EQ(popup->effect_text->color, Color(0, 1, 1, 1));

  // Each row ties a switch's object name to its preference key and to the label that it shows when
  // off. All three start switched on.
  const struct {
    const char* row;
    std::string_view key;
    const char* offText;
  } switches[] = {
      {"Music", KY_Setting::music_PKey, "Music Off"},
      {"Sound", KY_Setting::soundFX_PKey, "Sound Off"},
      {"Vibration", KY_Setting::vibration_PKey, "Vibration Off"},
  };
  for (const auto& [row, key, offText] : switches) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(Shown(Format("{}/Switch/On", row).c_str()));
    Play(Format("tap {}/Switch", row));
    // Just long enough for the press to be handled; the music is given more time to stop and is
    // checked after the loop.
    Play("wait 0.05");
    EXPECT_EQ(Stored(key), 0);
    EXPECT_FALSE(Shown(Format("{}/Switch/On", row).c_str()));
    EXPECT_TRUE(Shown(Format("{}/Switch/Off", row).c_str()));
    EXPECT_TRUE(pilot->Shows(offText));
  }
  EXPECT_TRUE(SoundHandler::instance->isMute);
  EXPECT_FALSE(Playing("Touch_Cancel")) << "the press that switched the effects off is silent";
  Play("wait 0.5");
  EXPECT_FALSE(SoundHandler::instance->BackgroundMusic->isPlaying());

  // With vibration off a shake gives no pulse; back on, it does.
  EXPECT_FALSE(SuperConstant::On_Vibration);
  // The same shake is asked for twice, once on each side of the switch, so that only the setting
  // can explain the difference.
  SuperVibration::__ViStatic(0.3f, false, false);
  Play("wait 0.2");
  EXPECT_TRUE(pilot->host().haptics.empty());
  Play("tap Vibration/Switch");
  EXPECT_TRUE(SuperConstant::On_Vibration);
  SuperVibration::__ViStatic(0.3f, false, false);
  // Exactly one pulse: the shake made while vibration was off must not be delivered late.
  EXPECT_THAT(pilot->host().haptics, testing::ElementsAre(Haptic::Heavy));

  // Switched on again, the music starts at once, and the effects sound again.
  Play("tap Music/Switch");
  Play("tap Sound/Switch");
  Play("wait 0.05");
  EXPECT_TRUE(SoundHandler::instance->BackgroundMusic->isPlaying());
  EXPECT_FALSE(SoundHandler::instance->isMute);
  // The press that switches the effects on is heard, unlike the one that switched them off, so the
  // mute is lifted before the click is played.
  EXPECT_TRUE(Playing("Touch_Cancel"));

  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(KY_Setting::instance);
  EXPECT_FALSE(BoardHeld());
  EXPECT_TRUE(pilot->CanTap("SettingsButton"));
  Play("drag 3 0 3 1");
}

TEST_F(SettingsJourneyTest, AStartAppliesTheStoredSwitchesAndMusicOffStartsOnlyWhenSwitchedOn) {
  // The keys are spelt out instead of taken from KY_Setting, so a key renamed there would no
  // longer find what older homes have stored, and this test would fail.
  StartPastTheTutorial({{"setting_Music", 0}, {"setting_SoundFX", 0}, {"setting_Vibration", 0}});
  EXPECT_TRUE(SoundHandler::instance->isMute);
  EXPECT_FALSE(SuperConstant::On_Vibration);
  EXPECT_FALSE(SoundHandler::instance->BackgroundMusic->isPlaying());
  Open();
  EXPECT_TRUE(pilot->Shows("Music Off"));
  EXPECT_TRUE(pilot->Shows("Sound Off"));
  EXPECT_TRUE(pilot->Shows("Vibration Off"));
  // The music was never started in this run, so the switch has to start it and not merely resume
  // it.
  Play("tap Music/Switch");
  Play("wait 0.1");
  EXPECT_TRUE(SoundHandler::instance->BackgroundMusic->isPlaying()) << "before any music played in this run";
  EXPECT_EQ(Stored(KY_Setting::music_PKey), 1);
}

TEST_F(SettingsJourneyTest, TheArrowCyclesTheTiersFromWhateverWasStored) {
  // A press moves one tier up and wraps to 0 after 4: 2 becomes 3, and 4 becomes 0. A stored 5
  // lies outside the cycle and goes to 0 too, not to 6.
  const struct {
    int stored;
    const char* shown;  // before the press
    int next;
    const char* nextShown;
    Color nextColor;
  } cases[] = {
      {0, "Graphics Lowest", 1, "Graphics Low", {1, 0.64705884f, 0, 1}},
      {2, "Graphics Medium", 3, "Graphics High", {0, 1, 1, 1}},
      {3, "Graphics High", 4, "Graphics Ultra", {0, 0, 1, 1}},
      {4, "Graphics Ultra", 0, "Graphics Lowest", {1, 0, 0, 1}},
      {5,
       "Graphics Max",
       0,
       "Graphics Lowest",
       {1, 0, 0, 1}},  // the first launch's choice on a strong device
  };
  StartPastTheTutorial();
  // Kept from the start, to show that the presses change the screen's quality but leave this value
  // alone.
  const int tier = SuperConstant::QualitySettingNum;
  for (const auto& [stored, shown, next, nextShown, nextColor] : cases) {
    SCOPED_TRACE(stored);
    // Must be stored before the popup opens, since the label shown before the press comes from
    // this value.
    host().preferences().Set(KY_Setting::quality_PKey, stored);
    Open();
    EXPECT_TRUE(pilot->Shows(shown));
    Play("tap Graphics/Next");
    EXPECT_EQ(Stored(KY_Setting::quality_PKey), next);
    EXPECT_EQ(screen().quality, next);
    EXPECT_EQ(Label(KY_Setting::instance->effect_text), nextShown);
    EXPECT_EQ(KY_Setting::instance->effect_text->color, nextColor);
    EXPECT_EQ(SuperConstant::QualitySettingNum, tier) << "the tier itself follows at the next start";
    Play("tap CloseButton");
    Play("wait 0.5");
  }
}

TEST_F(SettingsJourneyTest, ItsButtonsOpenThePrivacyPageQuitAndAnswerForTheServicesThatAreNotThere) {
  StartPastTheTutorial();
  Open();
  Play("tap CloudSaveButton");
  Play("wait 0.2");
  EXPECT_TRUE(pilot->Shows("Cloud saving is not available"));
  // Both cloud buttons give the same notice, so the first has to fade before the second can prove
  // anything.
  Play("wait 3");
  Play("tap CloudLoadButton");
  Play("wait 0.2");
  EXPECT_TRUE(pilot->Shows("Cloud saving is not available"));

  Play("tap PromoButton");
  Play("wait 0.5");
  Play("tap Field");
  Play("type GOLD-2026");
  Play("tap SendButton");
  // The box is named in the path because the popup has a CloseButton of its own.
  Play("tap PromoBox/Window/CloseButton");
  Play("wait 0.5");
  EXPECT_FALSE(KY_Setting::instance->promo_Box->activeSelf());

  Play("tap LanguageButton");
  Play("wait 0.5");
  Play("tap English");
  Play("wait 0.5");
  EXPECT_FALSE(KY_Setting::instance->language_Box->activeSelf());
  EXPECT_EQ(GameData::localGameLanguage(), LanguageType::English);

  Play("tap CommunityButton");
  Play("tap VideosButton");
  EXPECT_TRUE(pilot->host().openedLinks.empty());
  Play("tap PrivacyButton");
  // Exactly one link: the community and video buttons before it have opened none.
  EXPECT_THAT(pilot->host().openedLinks, testing::ElementsAre(std::string(ProductSettings::kPrivacyPage)));
  // Checked just before the press, so that the request can come only from the quit button.
  EXPECT_FALSE(pilot->host().quitRequested());
  Play("tap QuitButton");
  EXPECT_TRUE(pilot->host().quitRequested());
}

// Every language that has its game texts is offered by its own name, in the table's order.
TEST_F(SettingsJourneyTest, TheLanguageBoxOffersEachLanguageThatHasTextsByItsOwnName) {
  StartPastTheTutorial();
  Open();
  Play("tap LanguageButton");
  Play("wait 0.5");
  std::vector<std::string> offered;
  std::map<std::string, engine::Typeface> faces;
  for (const VisibleControl& control : VisibleControls()) {
    // Keeps the buttons that share a parent with the popup's language button, and so leaves out
    // the other controls on the screen.
    if (control.object->parent() != KY_Setting::instance->language_Button->parent()) continue;
    EXPECT_FALSE(control.covered) << control.name;
    const Ref<engine::Label> label = control.object->GetComponentInChildren<engine::Label>();
    offered.push_back(label->text());
    // The first glyph's typeface stands for the whole name; the map is read by name further down.
    faces[label->text()] = label->layout().glyphs()[0].id.face;
  }
  EXPECT_THAT(offered, testing::ElementsAre("English", "繁體中文", "简体中文", "Português", "Pусский",
                                            "Le Français", "Español", "ไทย", "日本語", "한국어", "Deutsch",
                                            "Italia", "Tiếng Việt", "Bahasa Indonesia", "Filipino", "فارسی"));
  // Each in its own letter forms, whatever the language of the popup.
  using enum engine::Typeface;
  EXPECT_EQ(faces["繁體中文"], TraditionalChinese);
  EXPECT_EQ(faces["简体中文"], SimplifiedChinese);
  EXPECT_EQ(faces["日本語"], Japanese);
  EXPECT_EQ(faces["한국어"], Korean);
  // A copy is needed: Label returns a reference to the label's own text, which the change of
  // language rewrites, and the text would then be compared with itself.
  const std::string englishMusic = Label(KY_Setting::instance->music_text);
  Play("tap Japanese");
  Play("wait 0.5");
  EXPECT_EQ(GameData::localGameLanguage(), LanguageType::Japanese);
  EXPECT_NE(Label(KY_Setting::instance->music_text), englishMusic);
}

TEST_F(SettingsJourneyTest, AChosenLanguageRewritesTheLabelsAtOnceAndTheBoxesAreHiddenOnEachOpening) {
  // Each line is a text's number, a star and the text. The label joins 3003 and 3001 with a colon
  // into "Musik: An", where English shows "Music On".
  resources().AddText(GameLanguageManager::GetLanguagePath(LanguageType::German),
                      "3001★An\n3002★Aus\n3003★Musik\n3004★Klang\n3009★Vibration\n3021★Grafik hoch");
  StartPastTheTutorial();
  Open();
  Play("tap LanguageButton");
  Play("wait 0.5");
  // Called directly, and the labels are read with no wait between, so they must be rewritten
  // within the call.
  KY_Setting::instance->OnChooseLang(static_cast<int>(LanguageType::German));
  EXPECT_EQ(Label(KY_Setting::instance->music_text), "Musik: An");
  EXPECT_EQ(Label(KY_Setting::instance->effect_text), "Grafik hoch");
  Play("wait 0.5");

  Play("tap PromoButton");
  Play("wait 0.5");
  Play("tap PromoBox/Window/CloseButton");
  Play("wait 0.1");
  // Leaves while the promo box is still closing, so that the old popup has two animations under
  // way when the new one opens.
  KY_Setting::instance->OnClickExit();
  Play("wait 0.1");
  // Opened again while the last one fades, as code may open it, the popup is a new one, its boxes hidden.
  KY_Setting::Setup();
  for (const Ref<Object>& box : {KY_Setting::instance->promo_Box, KY_Setting::instance->language_Box,
                                 KY_Setting::instance->cloud_SaveBox, KY_Setting::instance->cloud_LoadBox}) {
    EXPECT_FALSE(box->activeSelf()) << box->name;
  }
  // Time for the old popup and its box to finish; neither may touch the boxes of the new one.
  Play("wait 1");
  EXPECT_FALSE(KY_Setting::instance->promo_Box->activeSelf()) << "a box closing in the old popup";
  Play("tap CloseButton");
  Play("wait 1");
  // Two popups overlapped, yet closing the one that is left is enough to release the board.
  EXPECT_FALSE(BoardHeld());
}

}  // namespace
