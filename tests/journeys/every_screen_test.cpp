// Every screen of the game, reached by touch as a player reaches it, looked at in every language that has
// texts and at four shapes of screen: nothing shows a missing text or a mark that code should have
// replaced, no label overflows or shrinks below a readable size, and every control is on the screen, large
// enough for a finger and clear of the others.

#include <regex>

#include "battle/arena/arena_manager.h"
#include "data/tables/dialog_table.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/rating/rate_dialog.h"
#include "hud/tutorial/dialog_story.h"
#include "journeys/town_journey.h"
#include "services/texts/game_language_manager.h"

namespace {

using namespace engine;

// The canvases are laid out for this screen, and scaled to fit it whole.
constexpr Vec2 kReference{720, 1280};
// Letters stay at least this tall, in units of the reference screen. The kit's smallest text shrinks as
// far as this, and no smaller size is met elsewhere in the game. It is about 10 px at 540x960.
constexpr float kReadableFont = 14;
// A control takes a touch over at least this much either way, in units of the reference screen: the
// smallest of the kit's controls with their touch margins, a round button without its margin.
constexpr float kFingerSize = 60;

// The town of a player some way into the game: a castle, a ship that takes five along, two strong heroes
// and three troops, a name on the ladder, and money for the shop.
constexpr const char* kTown = R"({
  "introStep": 25, "initialCharacter": 70001, "userLevel": 5, "playerName": "Mira", "iconId": 9, "userCoin": 5000, "userGem": 500,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "806": {"itemId": 806, "level": 3}},
  "heroStatusMap": {"70001": {"itemId": 70001, "level": 20, "star": 3},
                    "70002": {"itemId": 70002, "level": 20, "star": 3}},
  "gridMap": {"10000994": 8063, "10050998": 8014, "10041000": 70001, "10031001": 70002,
              "10051000": 12633, "10061000": 12633, "10031000": 12633}})";

float FitScale() { return std::min(screen().width() / kReference.x, screen().height() / kReference.y); }

class EveryScreenTest : public TownJourneyTest {
 protected:
  using Look = std::function<void(const std::string& screen)>;

  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }

  // Opens each screen in turn as the journeys do, and has `look` look at it once it has settled.
  void VisitEveryScreen(const Look& look) {
    const auto open = [&](const std::string& screen, std::initializer_list<const char*> taps) {
      for (const char* tap : taps) {
        Play(Format("tap {}", tap));
        Play("wait 1");
      }
      SCOPED_TRACE(screen);
      look(screen);
    };
    const auto close = [this] {
      Play("tap CloseButton");
      Play("wait 1");
    };
    open("home", {});
    open("sell mode", {"SellButton"});
    Play("tap SellDoneButton");
    Play("wait 1");
    open("shop", {"ShopButton"});
    for (const char* tab : {"BoxTab", "TroopTab", "GemTab"}) open(Format("shop's {}", tab), {tab});
    close();
    for (const auto& [name, tile] : {std::pair("castle", "5 -2"), std::pair("hero", "4 0")}) {
      Play(Format("tap-tile {}", tile));
      Play("wait 1");
      look(Format("{} panel", name));
      close();
    }
    open("ladder", {"RankingButton"});
    open("ladder's editor", {"ChangeButton"});
    close();
    close();
    open("calendar", {"DailyButton"});
    open("calendar's event week", {"FestTab"});
    close();
    open("pass", {"RankButton"});
    close();
    open("adviser", {"AdviserButton"});
    close();
    open("album", {"AlbumButton"});
    close();
    open("settings", {"SettingsButton"});
    open("settings' languages", {"LanguageButton"});
    Play("tap LanguageBox/Window/CloseButton");
    Play("wait 1");
    close();

    RV_Rate::instance();
    Play("wait 1");
    look("rating");
    close();
    TellTheLongestStory(look);

    Play("tap-tile 0 -6");
    Play("wait 1");
    look("pre-battle");
    DoubleTap("GoButton");
    ASSERT_TRUE(WaitUntil([] { return world().sceneName() != "MainGame"; }, 15));
    Play("wait 6");
    look("battle");
    DoubleTap("ExitButton");
    ASSERT_TRUE(WaitUntil([this] { return pilot->CanTap("HomeButton"); }, 30));
    Play("wait 2");
    look("result");
    DoubleTap("HomeButton");
    ASSERT_TRUE(WaitUntil([] { return world().sceneName() == "MainGame"; }, 15));
    Play("wait 2");

    open("duel's pre-battle", {"RankingButton", "DuelButton"});
    DoubleTap("FightButton");
    ASSERT_TRUE(
        WaitUntil([] { return KY_PvpManager::pvpInstance && world().sceneName() == "qq_attack"; }, 15));
    ASSERT_TRUE(
        WaitUntil([] { return KY_PvpBattleUI::instance->pvpStartUI->object().activeInHierarchy(); }, 3));
    look("duel's versus card");
    Play("wait 4");
    look("duel's cards");
    KY_PvpManager::pvpInstance->TimeOut();
    ASSERT_TRUE(WaitUntil([this] { return pilot->CanTap("ClaimButton"); }, 10));
    Play("wait 1");
    look("duel's end card");
  }

  // The story whose longest line is the longest in the language, told until that line is typed out.
  void TellTheLongestStory(const Look& look) {
    int longest = 0, story = 0, line = 0;
    for (const auto& [key, detail] : StaticDialogData::storyMap) {
      for (int step = 0; step <= detail.maxStep; ++step) {
        const int length = CharacterCount(GameLanguageManager::GetText(detail.GetSpeechId(step)));
        if (length > longest) std::tie(longest, story, line) = std::tuple(length, key, step);
      }
    }
    GX_DialogStory::instance->OnShowDialog(story, {});
    Play("wait 1");
    for (int step = 0; step < line; ++step) {
      GX_DialogStory::instance->ClickNextDialog();
      Play("wait 0.4");
    }
    pilot->Wait(longest * GX_DialogStory::kSecondsPerCharacter + 1);
    look("story");
    TapThroughStory();
  }

  // What a player reads.
  static std::vector<std::string> TextFaults() {
    static const std::regex unreplaced(R"(<(NAME|NUM|VALUE|LEVEL|BUILDING|ITEM|VR)>|<N/A> - |<MSG:|NO_TEXT)");
    const float readable = kReadableFont * FitScale();
    std::vector<std::string> faults;
    for (const VisibleLabel& label : VisibleLabels()) {
      const std::string what = Format("{} \"{}\"", label.name, label.text);
      if (std::regex_search(label.text, unreplaced)) faults.push_back(what + " shows a mark");
      if (label.overflows) faults.push_back(what + " overflows");
      if (label.fontPixels < readable - 0.01f)
        faults.push_back(Format("{} is {:.1f} px tall, below {:.1f}", what, label.fontPixels, readable));
    }
    return faults;
  }

  // What a player touches: the controls that a touch reaches.
  static std::vector<std::string> ControlFaults() {
    const float finger = kFingerSize * FitScale();
    const Rect whole{Vec2(0), screen().size()};
    std::vector<VisibleControl> controls = VisibleControls();
    std::erase_if(controls, [](const VisibleControl& control) { return control.covered; });
    std::vector<std::string> faults;
    for (const VisibleControl& control : controls) {
      const Rect& own = control.ownRect;
      if (!whole.Contains(own.min) || !whole.Contains(own.max))
        faults.push_back(control.name + " runs off the screen");
      const Rect& rect = control.rect;
      // A control in the world, such as the bubble over a hero, grows as the player zooms in on the board.
      const Ref<Canvas> canvas = control.object->GetComponentInParent<Canvas>();
      const bool inWorld = canvas && canvas->root().mode == CanvasMode::World;
      if (!inWorld && std::min(rect.size().x, rect.size().y) < finger - 0.01f)
        faults.push_back(Format("{} is {:.0f}x{:.0f} px, below {:.0f}", control.name, rect.size().x,
                                rect.size().y, finger));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const VisibleControl &a = controls[i], &b = controls[j];
        // A list's rows lie in the list, as a button's parts lie in the button.
        if (a.object->IsWithin(*b.object) || b.object->IsWithin(*a.object)) continue;
        const Rect overlap = a.rect.Intersection(b.rect);
        if (overlap.size().x > 1 && overlap.size().y > 1)
          faults.push_back(Format("{} and {} overlap", a.name, b.name));
      }
    }
    return faults;
  }
};

// A caption and its number read as one sentence, so that in Persian the number stands on the left.
TEST_F(EveryScreenTest, ACaptionAndItsNumberReadTheWayTheLanguageIsWritten) {
  const auto numberIsLeft = [](std::string_view row, std::string_view caption, std::string_view number) {
    std::optional<Rect> captionRect, numberRect;
    for (const VisibleLabel& label : VisibleLabels()) {
      if (label.object->parent()->name != row) continue;
      if (label.name == caption) captionRect = label.rect;
      if (label.name == number) numberRect = label.rect;
    }
    EXPECT_TRUE(captionRect && numberRect) << row;
    return captionRect && numberRect && numberRect->max.x <= captionRect->min.x + 0.5f;
  };
  // At the step that upgrades the castle, whose panel shows the level and the next one.
  Json town = Json::Parse(kTown);
  town["upgradeBuildingStep"] = 16;
  town["itemStatusMap"]["801"]["level"] = 3;
  town["gridMap"]["10050998"] = 8013;
  for (const auto& [language, leftToRight] :
       {std::pair(LanguageType::English, true), std::pair(LanguageType::Persian, false)}) {
    SCOPED_TRACE(NameOf(language));
    Start({.language = language, .profile = town});
    Play("tap Closed");
    Play("wait 1");
    EXPECT_EQ(numberIsLeft("LevelRow", "LevelTag", "Level"), !leftToRight);
    EXPECT_EQ(numberIsLeft("NextLevel", "Text", "Value"), !leftToRight);
    Play("tap RankingButton");
    Play("wait 1.5");
    EXPECT_EQ(numberIsLeft("Season", "Caption", "Time"), !leftToRight);
  }
}

// Languages without their texts show English, which the English run already covers.
class EveryScreenInEveryLanguageTest : public EveryScreenTest,
                                       public testing::WithParamInterface<LanguageType> {};

TEST_P(EveryScreenInEveryLanguageTest, ShowsEveryTextWholeAndReadable) {
  Start({.language = GetParam(), .profile = Json::Parse(kTown)});
  if (GameLanguageManager::ShownLanguage() != GetParam()) GTEST_SKIP() << "no texts yet";
  VisitEveryScreen(
      [](const std::string& screen) { EXPECT_THAT(TextFaults(), testing::IsEmpty()) << screen; });
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, EveryScreenInEveryLanguageTest, testing::ValuesIn(Languages::All()),
                         [](const auto& info) { return NameOf(info.param); });

struct Shape {
  int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

// The counters at the top stay together over the middle, in the column that every screen takes, at any shape.
TEST_F(EveryScreenTest, TheTopBarKeepsToTheScreensColumnAtEveryShape) {
  for (const Shape shape : {Shape{540, 960}, Shape{768, 1024}, Shape{1280, 720}}) {
    SCOPED_TRACE(Format("{}x{}", shape.width, shape.height));
    Start({.width = shape.width, .height = shape.height, .profile = Json::Parse(kTown)});
    const Rect bar = ScreenRect(*world().Find("TopBar"));
    EXPECT_NEAR(bar.center().x, screen().width() / 2.0f, 0.5f);
    EXPECT_NEAR(bar.size().x, kReference.x * FitScale(), 0.5f);
  }
}

class EveryScreenAtEveryShapeTest : public EveryScreenTest, public testing::WithParamInterface<Shape> {};

TEST_P(EveryScreenAtEveryShapeTest, HasEveryControlOnScreenLargeEnoughAndClearOfTheOthers) {
  Start({.width = GetParam().width, .height = GetParam().height, .profile = Json::Parse(kTown)});
  VisitEveryScreen(
      [](const std::string& screen) { EXPECT_THAT(ControlFaults(), testing::IsEmpty()) << screen; });
}

// The Raid button stays usable in sell mode, since raid preparation ends it; the panel leaves it clear.
TEST_P(EveryScreenAtEveryShapeTest, TheSellModesPanelCoversNoControlThatStaysUsable) {
  Start({.width = GetParam().width, .height = GetParam().height, .profile = Json::Parse(kTown)});
  Play("tap SellButton");
  Play("wait 1");
  const Ref<Object> panel = OverlayGameUI::Instance->sellModeTitle;
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  const Rect covered = ScreenRect(*panel);
  EXPECT_TRUE(pilot->CanTap("Face")) << "the Raid button";
  for (const VisibleControl& control : VisibleControls()) {
    const Ref<Canvas> canvas = control.object->GetComponentInParent<Canvas>();
    if (control.object->IsWithin(*panel) || (canvas && canvas->root().mode == CanvasMode::World)) continue;
    const Rect overlap = covered.Intersection(control.rect);
    EXPECT_FALSE(overlap.size().x > 1 && overlap.size().y > 1) << control.name << " lies under the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(EachShape, EveryScreenAtEveryShapeTest,
                         testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024},
                                         Shape{1280, 720}),
                         [](const auto& info) {
                           return Format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
