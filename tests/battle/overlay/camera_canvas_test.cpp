/*
 * Starts battles under a scripted pilot and checks what the player sees over them: the clock, the
 * double speed, the exit, the loot bars and the unit cards. Begin sets up a battle, Run clears its
 * pause, and the pilot then taps and lets time pass, so the checks can read the overlay and the
 * battle's own state side by side. A test that needs more than one battle resets the pilot before
 * the next Begin.
 */
#include "battle/overlay/camera_canvas.h"

#include "battle/screens_test.h"
#include "engine/core/frame_time.h"
#include "engine/ui/inspection.h"
#include "engine/ui/pointer.h"
#include "hud/bars/counter_bars.h"

namespace {

using namespace engine;

class BattleOverlayTest : public BattleScreensTest {
 protected:
  static std::string Clock() { return overlay().TimerText->text(); }
  // A held battle keeps its time however long the pilot waits, so tests that measure the clock
  // call this first.
  void Run() {
    battle().isPause = false;
    pilot->Frames();
  }
};

TEST_F(BattleOverlayTest, TheClockDropsTheFractionWaitsWhileThePlayIsPausedAndLosesAtZero) {
  Begin(20, Troops(1));
  EXPECT_EQ(Clock(), "2:59") << "two frames from 3:00: the fraction of a second is dropped";
  battle().isPause = true;  // the battle tutorial holds the play
  const float before = battle().TimerBySec;
  pilot->Wait(5);
  EXPECT_EQ(Clock(), "2:59");
  EXPECT_EQ(battle().TimerBySec, before);

  Run();
  // About 180 seconds less 169.4 leaves some 10.5, shown as 0:10. Ten more leave about half a
  // second, which reads 0:00 though the battle is not yet lost. The half second of margin absorbs
  // the few frames already spent.
  pilot->Wait(169.4);
  EXPECT_EQ(Clock(), "0:10");
  pilot->Wait(10);
  EXPECT_EQ(Clock(), "0:00");
  EXPECT_FALSE(battle().ended()) << "half a second is still left";
  pilot->Wait(1);
  EXPECT_TRUE(battle().ended()) << "a loss by the time";
  EXPECT_TRUE(battle().isPause);
  EXPECT_EQ(Clock(), "0:00");
  const float stopped = battle().TimerBySec;
  pilot->Wait(1);
  EXPECT_EQ(battle().TimerBySec, stopped);
}

TEST_F(BattleOverlayTest, DoubleSpeedRunsOutTheTimeInHalfTheRealTime) {
  Begin(20, Troops(1));
  Run();
  pilot->Tap("SpeedButton");
  EXPECT_TRUE(battle().isSpeedUp);
  EXPECT_EQ(frameTime().scale, 2);
  EXPECT_EQ(overlay().SpeedUpText->text(), "x2");
  // At scale 2 these 89.5 seconds use up 179 of the 180, and the next 0.6 use 1.2 more, which
  // passes zero.
  pilot->Wait(89.5);
  EXPECT_FALSE(battle().ended());
  pilot->Wait(0.6);
  EXPECT_TRUE(battle().ended());
  EXPECT_EQ(frameTime().scale, 1) << "the end brings the speed back";
  pilot->Tap("SpeedButton");
  pilot->Tap("SpeedButton");
  EXPECT_EQ(frameTime().scale, 1) << "and keeps it";

  // Tapped twice, it is back at its own speed.
  pilot.reset();
  Begin(20, Troops(1));
  pilot->Tap("SpeedButton");
  pilot->Tap("SpeedButton");
  EXPECT_FALSE(battle().isSpeedUp);
  EXPECT_EQ(frameTime().scale, 1);
  EXPECT_EQ(overlay().SpeedUpText->text(), "x1");
}

TEST_F(BattleOverlayTest, TheExitIsOfferedOnlyAfterTheTutorial) {
  for (const auto& [step, offered] : {std::pair(12, false), std::pair(13, true), std::pair(30, true)}) {
    Begin(step, Troops(1));
    EXPECT_EQ(pilot->CanTap("ExitButton"), offered) << "at step " << step;
    pilot.reset();
  }
}

TEST_F(BattleOverlayTest, TheExitFellsEveryOwnUnitAndEndsTheBattleOnce) {
  Begin(20, Troops(2));
  const std::vector<Ref<KY_AStarBase>> units = OwnUnits(2);
  battle().tempItemMap[31] = 5;
  Run();
  pilot->Tap("ExitButton");
  overlay().ExitBattle();  // a second tap, which the result no longer lets through
  for (const Ref<KY_AStarBase>& unit : units) EXPECT_TRUE(unit->isDead());
  EXPECT_TRUE(battle().ended());
  int lost = 0;
  for (const auto& [key, count] : battle().lostMap) lost += count;
  EXPECT_EQ(lost, 2) << "the fallen are counted as lost";
  pilot->Wait(3);
  // Handing the loot over twice would make this 10.
  EXPECT_EQ(profile().templootMap.at(31), 5) << "the loot goes home once";
  EXPECT_TRUE(KY_Finish::_instance) << "and the result shows at once";
}

// The richest raids offer nine kinds of loot, and a party has up to six cards.
TEST_F(BattleOverlayTest, TheLootBarsAndTheCardsKeepClearOfTheControlsOnEveryScreen) {
  // Strict comparisons, so boxes that merely share an edge do not count as overlapping: one ending
  // at x = 100 and one starting there are clear of each other.
  const auto overlaps = [](const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  for (const auto& [width, height] :
       {std::pair(540, 960), std::pair(540, 1200), std::pair(768, 1024), std::pair(1280, 720)}) {
    SCOPED_TRACE(Format("{}x{}", width, height));
    Begin(20, Troops(6), width, height);
    QN_CanvasLeftTop& column = *QN_CanvasLeftTop::instance;
    column.battleItems = {{ItemType::Star, 1},   {ItemType::Coin, 2400},     {ItemType::Scroll, 2},
                          {ItemType::Wood, 126}, {ItemType::Rock, 189},      {ItemType::Food, 80},
                          {ItemType::Soul, 3},   {ItemType::TreasureKey, 1}, {ItemType::Hammer, 2}};
    column.SetItemBar();
    pilot->Frames(2);

    const Rect screen{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    // For the clock and the speed the parent of the text is measured, so the bars must keep clear
    // of the whole control and not just of its letters.
    const std::vector<Rect> controls = {ScreenRect(*overlay().TimerText->object().parent()),
                                        ScreenRect(*overlay().SpeedUpText->object().parent()),
                                        ScreenRect(*overlay().exitBtn)};
    // Stops here on a missing bar, because the loop below checks just the bars it finds and would
    // pass without it.
    ASSERT_EQ(column.itemTypeBar.size(), 9u);
    for (const VisibleLabel& label : VisibleLabels()) {
      EXPECT_FALSE(label.overflows) << label.text;
    }
    for (const auto& [item, bar] : column.itemTypeBar) {
      const Rect seen = ScreenRect(bar->object());
      EXPECT_TRUE(screen.Contains(seen.min) && screen.Contains(seen.max)) << "bar " << static_cast<int>(item);
      for (const Rect& control : controls) {
        EXPECT_FALSE(overlaps(seen, control)) << "bar " << static_cast<int>(item);
      }
    }
    // The bar's view ends where the spell slot begins: every card is seen whole without scrolling.
    const Rect view = ScreenRect(*bar().heroSlots.front()->object().parent()->parent());
    for (const Ref<KY_SpawnHeroSlot>& card : bar().heroSlots) {
      const Rect seen = ScreenRect(card->object());
      EXPECT_TRUE(view.Contains(seen.min) && view.Contains(seen.max)) << card->object().name;
    }
    pilot.reset();
  }
}

}  // namespace
