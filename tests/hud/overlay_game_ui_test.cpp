/*
 * Plays the home screen's HUD through the pilot: the two boosts, the sell mode, the experience bar
 * and pass badge, hiding and showing, and the coin counter. Taps change the profile and some
 * static flags, which outlive a scene and a test, so the fixture sets them up and puts them back.
 * Checks compare what the HUD shows with the profile in memory and the save read from storage.
 * Time moves either frame by frame or by a skip of the clock, which brings a boost's end close
 * without running the hour.
 */
#include "hud/overlay/overlay_game_ui.h"

#include "battle/feedback/value_display.h"
#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "data/profile/tutor_flags.h"
#include "engine/core/frame_time.h"
#include "engine/ui/pointer.h"
#include "hud/bars/counter_bars.h"
#include "services/clock/game_clock.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "support/scene_services_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class OverlayGameUITest : public SceneServicesTest {
 protected:
  OverlayGameUITest() {
    // Past the tutorial, with the ship unloaded, as a player who takes the boosts is.
    profile().introStep = TutorFlags::FinishTutorialStep;
    // Cleared before initUI, as one test sets it to hold the boost and a static keeps its value
    // into the next test.
    DragBlockManager::cannotAutoMerge = false;
    hud().initUI();
  }
  ~OverlayGameUITest() override {
    // Statics survive the fixture, so a test that ends in the sell mode or with a boost running
    // would otherwise hand that state on.
    OverlayGameUI::isSellMode = OverlayGameUI::cannotAutoMerge = CounterHud::speedUpDropBox = false;
  }

  static OverlayGameUI& hud() { return *OverlayGameUI::Instance; }
  // Reads the stored game at each call. Comparing it with the profile in memory shows whether a
  // change was saved.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
  // Seconds until the boost ends.
  static double Left(Ticks end) {
    // The cast comes before the division, so parts of a second are kept; the skips below need
    // them.
    return static_cast<double>(end - QN_TimeUtils::GetTimeNow()) / kTicksPerSecond;
  }
  static std::string Countdown(const Ref<SuperBase>& boost) {
    // A hidden label reads as "off", which keeps a finished boost apart from a countdown that
    // stands at zero.
    const Label& label = *boost->myText.at(0);
    return label.object().activeSelf() ? label.text() : "off";
  }
  // The numbers that float over the screen now.
  static std::vector<std::string> Floating() {
    std::vector<std::string> texts;
    for (const Ref<QN_ValueDisplayLabel2D>& label : QN_ValueDisplay2D::instance->labels) {
      if (label->object().activeSelf()) texts.push_back(label->label->text());
    }
    return texts;
  }
  // Jumps the clock forward and then runs a frame so that the HUD notices. The time in between is
  // not played.
  void Skip(double seconds) {
    frameTime().Skip(seconds);
    pilot->Frames();
  }

  // What the visibility signal reported, as type, shown and with price, in the order of arrival.
  std::vector<std::tuple<int, bool, bool>> told;
};

TEST_F(OverlayGameUITest, TheAutoMergeBoostRunsAnHourPausesInSellModeAndEndsAtAMergeTick) {
  ASSERT_EQ(Countdown(hud().autoMergeBase), "off");
  pilot->Tap("BoostButton");
  // The boost is stored as the tick of its grant, and its end is always worked out from that: an
  // hour later.
  const Ticks granted = profile().autoMergeStartTime;
  EXPECT_EQ(granted, QN_TimeUtils::GetTimeNow());
  EXPECT_EQ(saved()->autoMergeStartTime, granted) << "saved at once";
  pilot->Wait(1);
  EXPECT_EQ(Countdown(hud().autoMergeBase), "00:59:59");
  EXPECT_FALSE(pilot->Shows("Boost"));

  // If this tap granted the boost anew, the start would move on by the second that has passed.
  pilot->Tap("BoostButton");
  EXPECT_EQ(profile().autoMergeStartTime, granted) << "a running boost is not granted again";

  pilot->Tap("SellButton");
  EXPECT_TRUE(OverlayGameUI::cannotAutoMerge);
  // The sell mode stops the display, not the boost. After it the countdown catches up in one jump,
  // and the end is still an hour after the grant.
  const std::string frozen = Countdown(hud().autoMergeBase);
  pilot->Wait(2);
  EXPECT_EQ(Countdown(hud().autoMergeBase), frozen) << "the countdown stands still";
  pilot->Tap("SellDoneButton");
  EXPECT_FALSE(OverlayGameUI::cannotAutoMerge);
  pilot->Wait(0.1);
  EXPECT_NE(Countdown(hud().autoMergeBase), frozen);
  EXPECT_EQ(hud().endTime, granted + kTicksPerHour) << "but the end does not move";

  // A second flag, kept by the board and apart from the HUD's own. Either one holds the boost.
  DragBlockManager::cannotAutoMerge = true;
  // Goes to half a second before the end and then runs a second, so the end has passed by half a
  // second while the hold is on.
  Skip(Left(hud().endTime) - 0.5);
  pilot->Wait(1);
  EXPECT_TRUE(hud().autoMerge) << "the board's drag holds the boost too";
  DragBlockManager::cannotAutoMerge = false;
  // Starts a new merge period, so that no merge tick falls into the next frame. That makes the
  // short state visible in which the countdown reads zero and the boost still runs.
  hud().countAutoMergeTime = 0;
  pilot->Frames();
  EXPECT_EQ(Countdown(hud().autoMergeBase), "00:00:00");
  EXPECT_TRUE(hud().autoMerge) << "the end waits for a merge tick";
  pilot->Wait(OverlayGameUI::autoMergePeriod);
  EXPECT_FALSE(hud().autoMerge);
  EXPECT_EQ(Countdown(hud().autoMergeBase), "off");
  EXPECT_TRUE(pilot->Shows("Boost"));
}

TEST_F(OverlayGameUITest, TheSpeedUpShortensTheRefillForAQuarterOfAnHourAndEndsInTheFrameThatReachesIt) {
  EXPECT_EQ(FormulaUtil::GetNormalBoxTime(), 300);
  pilot->Tap("SpeedButton");
  // While it runs, a box takes 30 instead of 300, and the countdown starts from 15 minutes.
  EXPECT_TRUE(CounterHud::speedUpDropBox);
  EXPECT_EQ(FormulaUtil::GetNormalBoxTime(), 30);
  EXPECT_EQ(saved()->speedUpDropBoxTime, profile().speedUpDropBoxTime);
  pilot->Wait(1);
  EXPECT_EQ(Countdown(hud().speedUpDropBoxBase), "00:14:59");

  // Kept as the tick of its grant, it is found again from the saved game.
  CounterHud::speedUpDropBox = false;
  // The flag was cleared as it would be after a restart; the stored tick has to bring it back.
  hud().CheckHaveSpeedUpDropBox();
  EXPECT_TRUE(CounterHud::speedUpDropBox);

  // Stops one and a half steps before the end. The frame inside Skip uses one, leaving half a
  // step: the boost still runs, and the very next frame must end it.
  Skip(Left(hud().speedUpEndTime) - 1.5 * ScriptedRun::kStep);
  EXPECT_TRUE(CounterHud::speedUpDropBox);
  pilot->Frames(1);
  EXPECT_FALSE(CounterHud::speedUpDropBox);
  EXPECT_EQ(FormulaUtil::GetNormalBoxTime(), 300);
  EXPECT_EQ(Countdown(hud().speedUpDropBoxBase), "off");
}

TEST_F(OverlayGameUITest, AVideoThatIsNotWatchedToItsEndGrantsNoBoost) {
  // The video opens and closes without an event for a reward in between, so neither button may
  // write a start tick; 0 means that no boost was granted.
  pilot->host().advertising().videoEvents = {AdEvent::VideoOpened, AdEvent::VideoClosed};
  pilot->Tap("BoostButton");
  pilot->Tap("SpeedButton");
  pilot->Wait(0.5);
  EXPECT_FALSE(hud().autoMerge);
  EXPECT_FALSE(CounterHud::speedUpDropBox);
  EXPECT_EQ(profile().autoMergeStartTime, 0);
  EXPECT_EQ(profile().speedUpDropBoxTime, 0);
}

TEST_F(OverlayGameUITest, TheSellModeShowsOnlyWhatSellsAndHidesTheBoxesAndTheOtherButtons) {
  // Indexing the map inserts the key, so both types count as present on the board without any item
  // being built.
  for (const int key : {1003, 1301}) DragBlockManager::dragItemMap[key];
  gameSignals().itemVisibilityWanted.Add(&hud().object(), [this](ItemType type, bool shown, bool withPrice) {
    told.emplace_back(type, shown, withPrice);
  });
  // Heroes are left out of the expected count, since they are not sold and get no signal.
  const auto shownTypes = std::ranges::count_if(DragBlockManager::dragItemMap.keys(),
                                                [](int key) { return !ItemKeys::CheckIfHero(key); });

  pilot->Tap("SellButton");
  EXPECT_TRUE(OverlayGameUI::isSellMode);
  EXPECT_TRUE(pilot->Shows("Tap an item to sell it"));
  for (const char* hidden : {"ShopButton", "DropBoxButton", "BoostButton", "SpeedButton", "AdviserButton"})
    EXPECT_FALSE(pilot->CanTap(hidden)) << hidden;
  // One signal for each type on the board and one more for the boxes, which are not in the map.
  EXPECT_EQ(std::ssize(told), shownTypes + 1) << "the types on the board and the boxes";
  for (const auto& [type, shown, withPrice] : told) {
    // Boxes are hidden whatever CheckCanSell says of them. A type that stays visible shows its
    // price too.
    const bool sells = type != ItemType::Box && DragBlockManager::CheckCanSell(type);
    EXPECT_EQ(shown, sells) << type;
    EXPECT_EQ(withPrice, sells) << type;
  }

  // Forgets the signals of entering, so that the loop below sees those of leaving alone.
  told.clear();
  pilot->Tap("SellDoneButton");
  EXPECT_FALSE(OverlayGameUI::isSellMode);
  for (const auto& [type, shown, withPrice] : told) EXPECT_TRUE(shown && !withPrice) << type;
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_FALSE(pilot->Shows("Tap an item to sell it"));
}

TEST_F(OverlayGameUITest, ATapInSellModeSellsOnlyWhatMaySell) {
  // Two free tiles of the board, one for a log and one for a hero.
  std::vector<std::pair<int, int>> free;
  // Held in a variable so that the array outlives the loop over it. Item 0 marks a free tile.
  const Json board = pilot->Board();
  for (const Json& tile : board.array()) {
    if (tile.at("item").integer() == 0) free.emplace_back(tile.at("x").integer(), tile.at("z").integer());
  }
  ASSERT_GE(free.size(), 2u);
  // Places an item as the board itself would hold it. The block gets its tile before Init, and
  // registering it puts it into the profile's grid, without which the checks of the save below
  // would prove nothing.
  const auto put = [](std::string_view path, std::pair<int, int> at) {
    const Ref<DragBlock> item = Instantiate(path)->GetComponent<DragBlock>();
    DragBlockManager::AssignDragBlockToIsland(ItemKeys::ConvertVectorToPositionKey(at.first, at.second),
                                              *item);
    item->Init();
    UserProfile::RegisterGridItem(*item);
    return item;
  };
  const Ref<DragBlock> log = put("DragItem/10031", free[0]);
  const Ref<DragBlock> hero = put("DragItem/70001", free[1]);
  pilot->Frames();
  const int coins = profile().userCoin;

  pilot->Tap("SellButton");
  // The hero is tapped first: had it been sold, its reference would be empty below and its tile
  // gone from the save.
  pilot->TapTile(free[1].first, free[1].second);
  pilot->TapTile(free[0].first, free[0].second);
  pilot->Wait(1);

  // A reference turns false once its object is destroyed, which tells the sold log from the hero
  // that stayed.
  EXPECT_TRUE(hero);
  EXPECT_FALSE(log);
  EXPECT_GT(profile().userCoin, coins);
  // One copy of the save for all three checks: the coins were written, the hero's tile is kept and
  // the log's is gone.
  const UserProfile stored = *saved();
  EXPECT_EQ(stored.userCoin, profile().userCoin);
  EXPECT_TRUE(stored.gridMap.contains(hero->originalPositionKey));
  EXPECT_FALSE(stored.gridMap.contains(ItemKeys::ConvertVectorToPositionKey(free[0].first, free[0].second)));
}

TEST_F(OverlayGameUITest, ANewHomeSceneStartsOutsideTheSellMode) {
  pilot->Tap("SellButton");
  // The scene is left while selling, without the Done button. The static flags survive the load,
  // so initUI has to clear them.
  world().LoadScene("MainGame");
  pilot->Wait(1);
  hud().initUI();
  EXPECT_FALSE(OverlayGameUI::isSellMode);
  EXPECT_FALSE(OverlayGameUI::cannotAutoMerge);
  EXPECT_TRUE(pilot->CanTap("SellButton"));
}

TEST_F(OverlayGameUITest, TheExperienceBarShowsTheShareOfTheLevelInWholePercents) {
  // From 179 to 200 the bar gains 21 percent for 21 points, so level 4 is about 100 points long
  // and begins near 150. 90 lies below that and stays at 0% instead of going negative. At level
  // 120 the bar is full even without experience.
  const struct {
    int level, exp;
    std::string percent;
    float fill;
  } cases[] = {
      {4, 200, "50%", 0.5f}, {4, 179, "29%", 0.29f},  {1, 0, "0%", 0},
      {4, 90, "0%", 0},      {100, 15380, "100%", 1}, {120, 0, "100%", 1},
  };
  for (const auto& c : cases) {
    profile().userLevel = c.level;
    profile().userExp = c.exp;
    hud().RefreshExp();
    EXPECT_EQ(hud().Top_ExpPercent->text(), c.percent) << c.level << " " << c.exp;
    EXPECT_NEAR(hud().Top_ExpFill->value(), c.fill, 1e-6) << c.level << " " << c.exp;
    EXPECT_EQ(hud().Top_Level->text(), std::to_string(c.level));
  }
}

TEST_F(OverlayGameUITest, TheSeasonPassBadgeShowsTheTierUntilThePassIsComplete) {
  // 30 is the last tier with a rank; one more means that the pass is complete.
  const std::pair<int, std::string> cases[] = {
      {1, "Rank 1"}, {5, "Rank 5"}, {30, "Rank 30"}, {31, "Complete"}};
  for (const auto& [tier, badge] : cases) {
    profile().battlePassTier = tier;
    hud().RefreshTier();
    EXPECT_EQ(hud().BP_Tier->text(), badge);
  }
}

TEST_F(OverlayGameUITest, AHiddenGroupTakesNoTapAlsoWhileItFades) {
  using Operation = void (OverlayGameUI::*)(bool);
  // Settings stands for the top group and Sell for the lower one, so each row tells which of the
  // two still takes taps.
  const struct {
    Operation hide, resume;
    bool top, down;  // what stays tappable while hidden
  } cases[] = {
      {&OverlayGameUI::HideAllUI, &OverlayGameUI::ResumeAllUI, false, false},
      {&OverlayGameUI::HideTopGp, &OverlayGameUI::ResumeTopGp, false, true},
      {&OverlayGameUI::HideDownGp, &OverlayGameUI::ResumeDownGp, true, false},
  };
  const Vec2 sell = ScreenRect(*world().Find("SellButton")).center();
  // ScreenRect measures from the bottom and TapAt from the top, so the height is turned over.
  // Tapping by position reaches the spot even when the button is hidden.
  const Vec2 atSell(sell.x, Pilot::Options().height - sell.y);
  for (const auto& c : cases) {
    for (const bool animated : {true, false}) {
      (hud().*c.hide)(animated);
      pilot->Frames();
      EXPECT_EQ(pilot->CanTap("SettingsButton"), c.top);
      EXPECT_EQ(pilot->CanTap("SellButton"), c.down);
      // One frame after hiding, an animated group is still partly visible. The sell mode serves as
      // the witness of the tap, and it is left again at once so that the next tap starts from the
      // same state.
      pilot->TapAt(atSell);
      EXPECT_EQ(OverlayGameUI::isSellMode, c.down) << "while it fades";
      if (OverlayGameUI::isSellMode) pilot->Tap("SellDoneButton");
      pilot->Wait(0.5);
      pilot->TapAt(atSell);
      EXPECT_EQ(OverlayGameUI::isSellMode, c.down) << "once it is gone";
      if (OverlayGameUI::isSellMode) pilot->Tap("SellDoneButton");

      (hud().*c.resume)(animated);
      // Without animation the buttons must work with no wait at all; with it they get 0.45 seconds
      // to come back.
      pilot->Wait(animated ? 0.45 : 0);
      EXPECT_TRUE(pilot->CanTap("SettingsButton"));
      pilot->Tap("SellButton");
      EXPECT_TRUE(OverlayGameUI::isSellMode);
      pilot->Tap("SellDoneButton");
    }
  }
}

TEST_F(OverlayGameUITest, GainsWithinAQuarterSecondFloatUpAsOneSum) {
  // Every row starts from 100 coins. 150 and then 170 float as one "+70", not as "+50" and "+20".
  // 150 and then 90 end in a loss of 10, and no change is no gain, so both show nothing.
  const struct {
    std::vector<int> coins;
    std::vector<std::string> shown;
  } cases[] = {
      {{150, 170}, {"+70"}},
      {{150, 120}, {"+20"}},
      {{150, 90}, {}},
      {{100}, {}},
  };
  for (const auto& c : cases) {
    profile().userCoin = 100;
    // Sets the counter back to 100. The wait lets any number still floating from the previous row
    // disappear before the new changes.
    hud().RefreshTop3();
    pilot->Wait(1.5);
    for (const int coins : c.coins) {
      profile().userCoin = coins;
      hud().RefreshUICoin();
      // The changes come 0.1 seconds apart, so both fall into the same quarter second; the wait
      // after the loop carries the clock past it.
      pilot->Wait(0.1);
    }
    pilot->Wait(0.2);
    EXPECT_EQ(Floating(), c.shown) << c.coins.back();
    pilot->Wait(0.5);
    // Gain or loss, the counter has to end on the last amount, also where nothing floated.
    EXPECT_EQ(hud().Top_CoinValue->coreValue->text(), std::to_string(c.coins.back()));
  }
  pilot->Wait(1.5);
  EXPECT_THAT(Floating(), IsEmpty()) << "each number went back to its pool";
}

}  // namespace
