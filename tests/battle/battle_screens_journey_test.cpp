/*
 * Plays a raid through its screens as a player does: the pilot taps cards, landing points and
 * buttons, and the tests then read back the battle, the units ashore and the finish panel. Begin
 * deals the troops, enables the battle and gives it half a second to settle, so each test calls it
 * first.
 */
#include "battle/screens_test.h"

namespace {

using namespace engine;

// The whole road of a raid's screens, with the controller running: the ship's arrival (none here), cards,
// landings by touch, the clock and the way home.
class BattleScreensJourneyTest : public BattleScreensTest {
 protected:
  void Begin(int count) {
    BattleScreensTest::Begin(20, Troops(count));
    battle().SetEnabled(true);
    pilot->Wait(0.5);
  }
  // Pixels from the top left, as a finger gives them.
  static Vec2 Finger(Vec3 point) {
    // Seen measures y from the bottom edge and TapAt from the top, so y is flipped: on a screen
    // 1000 high, 300 becomes 700.
    const Vec2 seen = Seen(point);
    return {seen.x, static_cast<float>(Pilot::Options().height) - seen.y};
  }
};

TEST_F(BattleScreensJourneyTest, APlayerLandsEveryUnitByTouchLosesToTheClockAndSailsHome) {
  Begin(2);
  ASSERT_FALSE(battle().isPause) << "nothing sails in, so the battle begins at once";
  pilot->Tap("Card1");
  pilot->TapAt(Finger(Point("Left").transform().position()));
  pilot->TapAt(Finger(Point("Right").transform().position()));
  pilot->Wait(1.5);
  ASSERT_EQ(Landed().size(), 2u);
  EXPECT_THAT(Landed()[0]->transform().position(), IsNear(Point("Left").transform().position(), 0.3f));
  // A key packs its tile as (x + 1000) * 10000 + z + 1000, so this one is x 0, z 1.
  EXPECT_EQ(Landed()[0]->posKey, 10001001) << "the second card went first";
  EXPECT_FALSE(Field().Find("LandingPoints")->activeSelf());

  pilot->Tap("SpeedButton");
  pilot->Wait(95);
  EXPECT_TRUE(battle().ended());
  pilot->Wait(3);
  ASSERT_TRUE(pilot->CanTap("HomeButton"));
  EXPECT_TRUE(KY_Finish::_instance->defeatedIcon->activeSelf());
  pilot->Tap("HomeButton");
  pilot->Wait(2);
  EXPECT_EQ(world().sceneName(), "MainGame");
}

TEST_F(BattleScreensJourneyTest, ATouchTakenAwayByTheSystemLandsNothingAndLetsGoOfThePoint) {
  Begin(2);
  const Vec2 left = Seen(Point("Left").transform().position());
  // Touch takes the point just as Seen gives it, without the flip that Finger makes for TapAt.
  Touch(TouchPhase::Began, left);
  ASSERT_TRUE(Point("Left").isPressing);
  Touch(TouchPhase::Canceled, left);
  EXPECT_FALSE(Point("Left").isPressing) << "a point left pressed keeps later taps away";
  pilot->Wait(1.5);
  EXPECT_TRUE(Landed().empty());

  pilot->TapAt(Finger(Point("Left").transform().position()));
  pilot->Wait(1.5);
  EXPECT_EQ(Landed().size(), 1u);
}

}  // namespace
