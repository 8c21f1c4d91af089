/*
 * Follows the game's texts from the lines of a language file, through the manager's lookups, to
 * the labels and the typefaces that draw them. The TextsTest cases run on tiny files that the
 * fixture adds as resources: selecting a language makes the manager load its file, and the labels
 * registered with it are then filled again. The journey tests at the end start the whole game
 * instead and look at what is on its screen. Since the manager reads a file only when it loads a
 * language, a test has to set its texts before that moment.
 */
#include "data/profile/game_data.h"
#include "engine/content_check.h"
#include "engine/input/input.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/ui/inspection.h"
#include "services/game_signals.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_labels.h"
#include "services/texts/text_utils.h"
#include "services/texts/translations.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/font_ui.h"
#include "support/engine_test.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using enum LanguageType;
using testing::HasSubstr;
using Manager = GameLanguageManager;

class TextsTest : public EngineTest {
 protected:
  TextsTest() {
    RegisterComponents<GameLanguageManager, GameTextLoader, LanguageHelper, FontPro, FontUI>();
    // The files differ on purpose. Text 2 holds the marks that label types treat differently,
    // German lacks text 3, and only English has notices, so each kind of fallback can be told
    // apart.
    SetTexts(English, "1★one\n2★No. ^2<br>t<VR>wo\t\n3★only English");
    SetTexts(German, "1★eins\n2★zwei");
    resources().AddText(Manager::GetNotificationPath(English), "1★ahoy ^1");
  }

  static void SetTexts(LanguageType language, const char* file) {
    resources().AddText(Manager::GetLanguagePath(language), file);
  }
  void StartManager() {
    // Labels may be spawned before or after this. Before it there are no texts, and lookups give
    // their fallback.
    Spawn("  GameLanguageManager\n");
    Frames();
  }
  // Puts a label and the component that fills it on one object. The text "unset" remains visible
  // if the filler never writes.
  Ref<Label> SpawnLabel(std::string_view label, std::string_view filler) {
    return Spawn(Format("  {} text=unset\n  {}\n", label, filler))->GetComponent<Label>();
  }
};

TEST_F(TextsTest, AFileGivesItsWellFormedLinesAndTheFirstOfAnId) {
  // A line is split at ★ with empty fields dropped: the first field is the id and the second the
  // text, so "★13★x" gives 13 and "12★first★second" loses its third field. Spaces around an id and
  // one sign are accepted, while text keeps its spaces and a trailing \r. An id that is no whole
  // number or does not fit an int, such as 2147483648, drops its line. Of two lines with the same
  // id the first wins.
  const std::pair<const char*, TextMap> cases[] = {
      {"12★\n13", {{12, ""}, {13, ""}}},
      {"12★first★second\n★13★x\n14★★y", {{12, "first"}, {13, "x"}, {14, "y"}}},
      {"12★first\n12★second", {{12, "first"}}},
      {"abc★text\n★\n\n# 5★x\n1.5★x\n+-1★x\n2147483648★x\n \n7★kept", {{7, "kept"}}},
      {" +1 ★ a \n-2★b\r\n3\r\n", {{1, " a "}, {-2, "b\r"}, {3, ""}}},
      {"\xff\xe2\x98★x\n4★\xe2\x98", {{4, "\xe2\x98"}}},
      {"", {}},
  };
  for (const auto& [file, expected] : cases) {
    TextMap map;
    Manager::AddIntoTextMap(map, file);
    EXPECT_EQ(map, expected) << file;
  }
}

TEST_F(TextsTest, EachLookupHasItsOwnMarksAndFallback) {
  SetTexts(English, "1★a^b^\n101★Coins\n102★Gems\n103★Stars\n1003★Wood\n250000★never");
  EXPECT_EQ(Manager::GetText(1), "<N/A> - 1") << "before the first load";
  StartManager();
  // GetText leaves ^ alone, while the two ById lookups turn it into #. Notices have a map of their
  // own, so 101 is unknown there although the texts have it. What is shown for an unknown id also
  // depends on the lookup.
  const std::pair<std::string, const char*> cases[] = {
      {Manager::GetText(1), "a^b^"},
      {Manager::GetStringById(1), "a#b#"},
      {Manager::GetNoticeById(1), "ahoy #1"},
      {Manager::GetStringById(9), "<MSG:9>"},
      {Manager::GetNoticeById(101), "<MSG:101>"},
      {Manager::GetItemTypeText(ItemType::Coin), "Coins"},
      {Manager::GetItemTypeText(ItemType::Gem), "Gems"},
      {Manager::GetItemTypeText(ItemType::Star), "Stars"},
      {Manager::GetItemTypeText(ItemType::Wood), "Wood"},
      {GetTextUtils::GetText_Item(9), "NO_TEXT"},
      {GetTextUtils::GetItemName(9), "<N/A> - 9"},
      {GetTextUtils::GetObjectiveDesc(PassType::None), "NO_TEXT"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST_F(TextsTest, TheDevicesTagSelectsTheLanguage) {
  // The whole language part has to match, so "fi" is not taken for "fil". For Chinese, TW or Hant
  // selects the traditional script, and a stated Hans outweighs the region HK. Unlisted or empty
  // tags give English.
  const std::pair<const char*, LanguageType> cases[] = {
      {"fi", English},
      {"fil-PH", Filipino},
      {"tl", Filipino},
      {"pt-BR", Portuguese},
      {"de", German},
      {"fa-IR", English},
      {"", English},
      {"zh", ChineseSimplified},
      {"zh-Hans-HK", ChineseSimplified},
      {"zh-TW", ChineseTraditional},
      {"zh-Hant", ChineseTraditional},
  };
  for (const auto& [tag, expected] : cases) {
    scripted->facts.language = tag;
    Manager::DetectAndSetupLanguage();
    EXPECT_EQ(GameData::localGameLanguage(), expected) << tag;
  }
}

TEST_F(TextsTest, SelectingALanguageReplacesTheTextsAndAMissingFileGivesTheEnglishOne) {
  // Without a manager the choice is only stored; the manager loads German when it starts.
  GameData::SetLocalGameLanguage(German);
  EXPECT_TRUE(Manager::languageMap().empty()) << "there is no manager yet";
  std::vector<std::string> scheduled;
  gameSignals().notificationsWanted.Add([&] { scheduled.push_back(Manager::GetNoticeById(1)); });
  StartManager();
  EXPECT_EQ(Manager::GetText(1), "eins");

  const struct {
    LanguageType selected;
    const char* third;
    const char* tag;
  } cases[] = {
      {Persian, "only English", "en"}, {German, "<N/A> - 3", "de"}, {LanguageType{55}, "only English", "en"}};
  for (const auto& [selected, third, tag] : cases) {
    GameData::SetLocalGameLanguage(selected);
    EXPECT_EQ(Manager::CurrentLanguage(), selected);
    EXPECT_EQ(Manager::GetText(3), third);
    EXPECT_EQ(fonts().language(), tag);
  }
  // One start and three selections ask for notifications just once. The notice is English because
  // no other language here has a notice file.
  EXPECT_THAT(scheduled, testing::ElementsAre("ahoy #1"));
}

TEST_F(TextsTest, LabelsAreFilledAndFollowTheLanguageEvenWhileHidden) {
  // Text 2 shows how each filler treats marks. For a FontPro the loader turns ^ into # and drops
  // the trailing tab, for a plain Label it removes <VR>, and with isTextMesh it changes nothing;
  // LanguageHelper turns <br> into a line break. When an id is missing the loader leaves the label
  // as it was, while the helper writes the <N/A> text.
  const struct {
    Ref<Label> label;
    const char* english;
    const char* german;
  } cases[] = {
      {SpawnLabel("FontPro", "GameTextLoader languageIndex=2"), "No. #2<br>t<VR>wo", "zwei"},
      {SpawnLabel("Label", "GameTextLoader languageIndex=2"), "No. ^2<br>two\t", "zwei"},
      {SpawnLabel("Label", "GameTextLoader languageIndex=2 isTextMesh=true"), "No. ^2<br>t<VR>wo\t", "zwei"},
      {SpawnLabel("FontPro", "GameTextLoader languageIndex=1 beforeWords=ä afterWords=i isUpperCase=true"),
       "ÄONEI", "ÄEINSI"},
      {SpawnLabel("FontPro", "GameTextLoader languageIndex=3"), "only English", "only English"},
      {SpawnLabel("FontPro", "GameTextLoader languageIndex=9"), "unset", "unset"},
      {SpawnLabel("FontPro", "LanguageHelper textKey=2"), "No. ^2\nt<VR>wo\t", "zwei"},
      {SpawnLabel("FontPro", "LanguageHelper textKey=3"), "only English", "<N/A> - 3"},
  };
  // This filler is gone before the manager starts, so filling the labels must cope with a label
  // that no longer exists.
  Destroy(SpawnLabel("FontPro", "GameTextLoader languageIndex=1")->object());
  const Ref<Label> removed = SpawnLabel("FontPro", "LanguageHelper textKey=1");
  StartManager();
  // Taken off the list after its first filling, this label keeps "one" when the language changes.
  Manager::RemoveThis(*removed->GetComponent<LanguageHelper>());
  for (const auto& [label, english, german] : cases) {
    EXPECT_EQ(label->text(), english);
    // Hidden before the switch, so the German texts have to reach inactive objects.
    label->object().SetActive(false);
  }
  GameData::SetLocalGameLanguage(German);
  for (const auto& [label, english, german] : cases) EXPECT_EQ(label->text(), german);
  EXPECT_EQ(removed->text(), "one");

  const Ref<Label> overwritten = cases[0].label;
  overwritten->SetText("other");
  // Showing the object makes the loader write its text again, over what was set meanwhile.
  overwritten->object().SetActive(true);
  EXPECT_EQ(overwritten->text(), "zwei");
}

TEST_F(TextsTest, AFontUITellsOfEveryTextAndGetsItsSizesBackInAnotherLanguage) {
  const Ref<FontUI> font = Spawn("  FontUI text=a fontSize=30.5 minFontSize=12.5\n")->GetComponent<FontUI>();
  std::string former;
  font->callbackWhenSetText = [&] { former += font->text(); };
  StartManager();
  const struct {
    LanguageType language;
    const char* text;
    // The first text in a new language sets the size to the original without its fraction, 30.5 to
    // 30. The 50 set by hand survives a second German text and is undone by the change to English.
    float size;
  } steps[] = {{English, "b", 30.5f}, {German, "b", 30}, {German, "c", 50}, {English, "d\n", 30}};
  for (const auto& [language, text, size] : steps) {
    GameData::SetLocalGameLanguage(language);
    TextInputHelper::InputText(*font, text);
    EXPECT_EQ(font->text(), text);
    EXPECT_EQ(font->fontSize, size);
    if (language == German) font->fontSize = 50;
  }
  EXPECT_EQ(font->minFontSize, 12);
  // The callback runs before the new text is in place, so it sees a, b, b and c. The second b
  // shows that setting an equal text counts too.
  EXPECT_EQ(former, "abbc");
}

TEST_F(TextsTest, TheReloadKeyIsForDevelopersWhoAreNotTyping) {
  StartManager();
  const Ref<Label> loaded = SpawnLabel("FontPro", "GameTextLoader languageIndex=1");
  const Ref<Label> helped = SpawnLabel("FontPro", "LanguageHelper textKey=1");
  Frames();
  SetTexts(English, "1★edited");
  // Typing comes first, because once the key has worked the label shows "edited" and could no
  // longer prove that the key was ignored. Only the loader's label follows a reload; the helper's
  // keeps its text.
  for (const bool typing : {true, false}) {
    input().textEntry = typing;
    for (const bool down : {true, false}) input().Push(KeyEvent{Key{'l'}, down});
    Frames(2);
    EXPECT_EQ(loaded->text(), HARBORFOLD_DEVELOPER && !typing ? "edited" : "one");
    EXPECT_EQ(helped->text(), "one");
  }
}

TEST_F(TextsTest, TheContentCheckFindsUnknownIdsAndTheScannerUntranslatedOnes) {
  AddContent(R"(
template Good
  FontPro
  GameTextLoader languageIndex=3
template Bad
  FontPro
  GameTextLoader languageIndex=8
  LanguageHelper textKey=9
template Bare
  GameTextLoader languageIndex=1
)");
  // Good passes although German lacks text 3, so the check goes by the English ids. Bare is
  // reported for having nothing to write its text to.
  EXPECT_THAT(CheckContent(), testing::UnorderedElementsAre(HasSubstr("no text 8"), HasSubstr("no text 9"),
                                                            HasSubstr("no label")));
  EXPECT_THAT(LanguageScanner::Report(),
              HasSubstr("Lang Missing: German\n3\nLang Missing: Italian\n1\n2\n3\n"));
}

// The tag of each language picks its own face: 次 is written four ways, one for each.
TEST_F(TextsTest, ChineseJapaneseAndKoreanDrawAHanCharacterFromTheirOwnFaces) {
  const std::pair<LanguageType, Typeface> cases[] = {{Japanese, Typeface::Japanese},
                                                     {Korean, Typeface::Korean},
                                                     {ChineseSimplified, Typeface::SimplifiedChinese},
                                                     {ChineseTraditional, Typeface::TraditionalChinese}};
  std::set<std::vector<float>> outlines;
  for (const auto& [language, face] : cases) {
    SetTextLanguage(Manager::TagOf(language));
    const TextLayout layout("次", {}, {});
    ASSERT_EQ(layout.glyphs().size(), 1u);
    EXPECT_EQ(layout.glyphs()[0].id.face, face) << NameOf(language);
    // The set merges equal outlines, so four entries at the end mean that the faces really draw
    // four different shapes.
    outlines.insert(fonts().ContoursOf(layout.glyphs()[0].id, 32).DistanceToArea(32, 32, 2).values);
  }
  EXPECT_EQ(outlines.size(), std::size(cases));
}

TEST(TranslationsTest, ATranslationKeepsEveryIdAndItsMarksInAnyOrder) {
  const TextMap english{
      {1, "<NUM> of <NAME>"}, {2, "<color=yellow><NUM></color> coins<BR>more"}, {3, "No. ^1"},
      {4, "a<br>b"},          {5, "<LEVEL> <BUILDING> <ITEM> <VALUE>"},         {6, "plain"}};
  const TextMap translation{{1, "<NAME> hat <NUM>"},
                            {2, "<NUM> Münzen<BR>mehr"},
                            {3, "Nr. ^^1"},
                            {4, "a<BR>b"},
                            {5, "<VALUE> <ITEM> <BUILDING> <LEVEL>"},
                            {7, "extra"}};
  // Marks are compared as sorted lists: their order in the text is free, as in 1 and 5, but number
  // and spelling count, so a second ^ or <BR> for <br> is a fault.
  EXPECT_THAT(Translations::Faults(english, translation),
              testing::ElementsAre("2: has <BR> <NUM> in place of </color> <BR> <NUM> <color=yellow>",
                                   "3: has ^ ^ in place of ^", "4: has <BR> in place of <br>", "6: missing",
                                   "7: not in English"));
  EXPECT_THAT(Translations::MarksOf("50% <color=#ff0000>x</color> < 3"),
              testing::ElementsAre("</color>", "<color=#ff0000>"));
}

TEST_F(TextsTest, RudeNamesAreRefusedAndArabicFormsBecomePersian) {
  for (const char* name : {"", "Mossbell", "Dam nation", "海の島"})
    EXPECT_TRUE(TextInputHelper::CheckIfNameOK(name)) << name;
  // Case and the invisible U+200B do not hide a word, even inside a longer one, but a real space
  // does separate, so "Dam nation" passes.
  for (const char* name : {"damn", "BigShItBay", "da\u200Bmn"})
    EXPECT_FALSE(TextInputHelper::CheckIfNameOK(name)) << name;
  EXPECT_EQ(TextInputHelper::replaceSomething("\uFED9a\uFEF2\uFEF2"), "\u06A9a\uFBFD\uFBFD");
}

using LanguageJourneyTest = JourneyTest;

// A face is opened for the first text that needs it, so English pays nothing for the other scripts, and
// Japanese draws its Han characters from its own face without opening the Chinese or Korean ones.
TEST_F(LanguageJourneyTest, AStartOpensTheFacesOfTheScriptsThatItShowsAlone) {
  using Face = Typeface;
  const std::pair<LanguageType, std::vector<Face>> starts[] = {{English, {}}, {Japanese, {Face::Japanese}}};
  for (const auto& [language, expected] : starts) {
    pilot.reset();  // a run ends with its resources, and the next begins with the game's alone
    resources().AddText(Manager::GetLanguagePath(Japanese), "900000★港の島へようこそ");
    pilot.emplace(Pilot::Options{
        .home = home.path(), .language = language, .profile = Json::Parse(R"({"introStep": 25})")});
    pilot->Boot();
    pilot->Wait(1);
    // The list of faces would mean nothing if the game had started in another language.
    ASSERT_EQ(Manager::ShownLanguage(), language);
    pilot->Tap("SettingsButton");
    pilot->Wait(1);
    // Labels are laid out when they are drawn or looked at.
    EXPECT_FALSE(VisibleLabels().empty());
    std::vector<Face> opened;
    for (const Face face : {Face::Thai, Face::Arabic, Face::Japanese, Face::Korean, Face::SimplifiedChinese,
                            Face::TraditionalChinese}) {
      if (fonts().IsOpen(face)) opened.push_back(face);
    }
    EXPECT_EQ(opened, expected) << NameOf(language);
  }
}

TEST_F(LanguageJourneyTest, TheFirstStartTakesTheDevicesLanguageAndLaterOnesKeepTheChoice) {
  const struct {
    const char* device;
    std::optional<LanguageType> chosen;
    LanguageType expected;
  } starts[] = {{"ja", {}, Japanese}, {"de", {}, Japanese}, {"de", English, English}};
  for (const auto& [device, chosen, expected] : starts) {
    // Past the tutorial, so that the HUD with its labels is on show.
    pilot.emplace(Pilot::Options{
        .home = home.path(), .language = chosen, .profile = Json::Parse(R"({"introStep": 25})")});
    pilot->host().facts.language = device;
    pilot->Boot();
    pilot->Wait(1);
    EXPECT_EQ(Manager::CurrentLanguage(), expected);
    EXPECT_TRUE(pilot->Shows(Manager::languageMap().at(900000)));
  }
}

}  // namespace
