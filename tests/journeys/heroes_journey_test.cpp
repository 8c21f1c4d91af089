/*
 * Plays a hero's life through scripted touches: feeding it souls, upgrading it, equipping it,
 * reviving it, and the tutorial lesson that teaches the first upgrade. A test starts a game from a
 * JSON profile, sends it drags, taps and waits, then compares the popup texts, the live profile,
 * the board's item map and the save with each other. The waits belong to the script, since souls,
 * ceremonies and popups take effect some time after the touch. The helpers read static game state,
 * so they need a running game.
 */
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "buildings/heroes/hero_details.h"
#include "engine/core/format.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "services/common_util.h"

namespace {

using namespace engine;
using testing::IsEmpty;

using HeroesJourneyTest = TownJourneyTest;

// Past the tutorial: the fox at level 2 on (4, 0) with 50 of its 60 souls, souls worth 7 and 15 beside it,
// and a sword further off.
constexpr const char* kFoxAndSouls = R"({
  "introStep": 25, "userCoin": 500, "userExp": 0, "userGem": 50,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}},
  "heroStatusMap": {"70001": {"itemId": 70001, "level": 2, "expForHero": 50}},
  "gridMap": {"10050998": 8011, "10041000": 70001, "10031000": 10063, "10031001": 10064, "10061001": 80002}})";

// Looks the hero up at each call, so a check after a restart reads the newly loaded profile and
// not a reference kept from the game before.
GameItemStatus& Fox() { return *UserProfile::GetHeroStatus(ItemType::ArcherFox); }

// Souls on the board and on the ship, in single souls.
int Souls() {
  int souls = 0;
  for (const auto& [level, items] : DragBlockManager::dragItemMap.Get(ItemType::Soul))
    souls += static_cast<int>(items.size()) * CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, level);
  // Ship loot is keyed by type and level in one number, the last digit being the level: 10063 is
  // type 1006 at level 3. Counting it here keeps the total right wherever returned souls land.
  for (const auto& [key, count] : SaveDataManager::GetProfile().templootMap)
    if (key / 10 == ItemType::Soul)
      souls += count * CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, key % 10);
  return souls;
}

// Adds up the swords of every level on the board. Unlike the soul count it leaves out the ship, so
// a sword that came back there would not be counted.
std::size_t Swords() {
  std::size_t swords = 0;
  for (const auto& [level, items] : DragBlockManager::dragItemMap.Get(80002)) swords += items.size();
  return swords;
}

TEST_F(HeroesJourneyTest, AHeroIsFedUpgradedEquippedAndUnequippedByTouch) {
  Start({.profile = Json::Parse(kFoxAndSouls)});
  Play("drag 3 0 4 0");
  Play("wait 1.5");
  EXPECT_EQ(Fox().expForHero, 57);
  EXPECT_TRUE(pilot->Shows("57/60"));
  // The fox stands at 57 of 60, so this soul of 15 gives it 3 and leaves 12 over.
  Play("drag 3 1 4 0");
  Play("wait 2");
  EXPECT_EQ(Fox().expForHero, 60) << "the row fills to its need";
  EXPECT_EQ(Souls(), 12) << "and the 12 souls beyond it fly back";
  EXPECT_TRUE(pilot->Shows("60/60"));

  Play("tap Small");
  Play("wait 0.5");
  EXPECT_TRUE(pilot->Shows("Upgrade to Lv 3"));
  // The second tap must neither charge again nor raise another level: 500 coins less one payment
  // of 80 leaves 420.
  DoubleTap("UpgradeButton");
  EXPECT_EQ(Fox().level, 3);
  EXPECT_EQ(Fox().expForHero, 0);
  EXPECT_EQ(profile().userCoin, 420) << "80 coins, paid once";
  EXPECT_EQ(saved()->heroStatusMap.at(ItemType::ArcherFox).level, 3) << "the upgrade is saved at once";
  Play("wait 2.5");
  EXPECT_TRUE(pilot->Shows("Lv.3 Rowan the Fox")) << "the ceremony";
  Play("tap NextButton");
  Play("wait 4");
  EXPECT_EQ(profile().userExp, 10) << "5 for each level before the upgrade";
  EXPECT_TRUE(pilot->CanTap("ShopButton")) << "the HUD is back";
  EXPECT_TRUE(pilot->Shows("0/90")) << "the panel of the next level";

  Play("drag 6 1 4 0");
  Play("wait 1.5");
  EXPECT_EQ(Fox().weapon, 80002);
  EXPECT_EQ(Swords(), 0u);
  Play("tap-tile 4 0");
  Play("wait 0.6");
  EXPECT_TRUE(pilot->Shows("Rowan the Fox (Lv.3)"));
  EXPECT_TRUE(pilot->Shows("(+")) << "the sword's bonus";
  ASSERT_TRUE(pilot->CanTap("Cell1"));
  // Tapped twice because a repeated unequip could hand out a second sword; the count below would
  // then be 2.
  DoubleTap("Cell1");
  Play("wait 1.5");
  EXPECT_EQ(Fox().weapon, 0);
  EXPECT_EQ(Swords(), 1u) << "exactly one sword comes back";
  EXPECT_TRUE(pilot->CanTap("Empty1"));
  EXPECT_FALSE(pilot->Shows("(+"));
  Play("tap Window/CloseButton");
  Play("wait 1");
  EXPECT_FALSE(UI_HeroDetails::instance);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());

  Play("quit");
  pilot.reset();
  // No profile is passed this time, so what follows comes from the save that the quit left.
  Start();
  EXPECT_EQ(Fox().level, 3);
  EXPECT_EQ(Fox().weapon, 0);
  EXPECT_EQ(Swords(), 1u);
}

// The fox lies dead for ten more minutes. It is revived by gems, by a video, or by the wait running out
// while its popup is open.
TEST_F(HeroesJourneyTest, ADeadHeroIsRevivedFromItsPopup) {
  struct Case {
    const char* way;  // the button, or none for the wait
    int gems;
  } cases[] = {{"Buy", 45}, {"Video", 50}, {nullptr, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way ? c.way : "the wait");
    // A folder for each case, so that the hero revived in one is not already alive in the next.
    const TemporaryFolder folder;
    Json setup = Json::Parse(kFoxAndSouls);
    setup["heroStatusMap"]["70001"]["isDeath"] = true;
    // The countdown holds the moment it ends, as ticks in a string, here 600 seconds after the
    // scripted clock's start.
    setup["userCountDown"]["70001"] = std::to_string(ScriptedHost::DefaultStart() + 600 * kTicksPerSecond);
    pilot.emplace(Pilot::Options{.home = folder.path(), .profile = setup});
    pilot->Boot();
    Play("wait 1");

    Play("tap-tile 4 0");
    Play("wait 0.6");
    ASSERT_TRUE(pilot->Shows("Revive Hero"));
    // About 1.6 seconds have been waited, so some 9m 58s remain; leaving out the last digit allows
    // for a few seconds of drift.
    EXPECT_TRUE(pilot->Shows("9m 5"));
    EXPECT_FALSE(pilot->Shows("Rowan the Fox (Lv.2)")) << "its sheet waits for the popup";
    if (c.way) {
      DoubleTap(c.way);
    } else {
      // With the waits before it this comes to about 593 of the 600 seconds, so the hero must
      // still be dead; the skip of 10 then passes the end.
      Play("skip 590");
      Play("wait 1");
      EXPECT_TRUE(Fox().isDeath) << "not before its time";
      Play("skip 10");
    }
    Play("wait 1");
    EXPECT_FALSE(Fox().isDeath);
    EXPECT_EQ(profile().userGem, c.gems);
    EXPECT_FALSE(pilot->Shows("Revive Hero"));
    EXPECT_TRUE(pilot->Shows("Rowan the Fox (Lv.2)")) << "and opens as it closes";
    EXPECT_FALSE(DragBlockManager::GetIslandByPosition(4, 0)->dragItem->showTopObj) << "its timer has gone";
    EXPECT_FALSE(saved()->heroStatusMap.at(ItemType::ArcherFox).isDeath);
    // The pilot belongs to the fixture and would outlive this turn's folder, so the game is ended
    // before its home is removed.
    pilot.reset();
  }
}

// The tutorial's hero lesson: the first hero's own bar over it takes the souls, and its button pays.
TEST_F(HeroesJourneyTest, DuringTheTutorialASoulFillsTheHeroBarAndItsButtonUpgrades) {
  Start({.profile = Json::Parse(R"({
    "introStep": 11, "userCoin": 500, "userExp": 0,
    "itemStatusMap": {"801": {"itemId": 801, "level": 2}},
    "heroStatusMap": {"70001": {"itemId": 70001, "level": 1, "expForHero": 0}},
    "gridMap": {"10050998": 8011, "10041000": 70001, "10031000": 10061, "10031001": 10061,
                "10051000": 10062}})")});
  TapThroughStory();
  Play("wait 1");
  EXPECT_FALSE(pilot->CanTap("Small")) << "no panel of its own while the tutorial runs";
  // The lesson first merges souls twice; only then may one go into the hero.
  Play("drag 3 1 3 0");
  Play("wait 1");
  Play("drag 5 0 3 0");
  Play("wait 1");
  Play("drag 3 0 4 0");
  Play("wait 1.5");
  // The two 10061 made a 10062, which merged with the one from (5, 0) into a 10063. That is worth
  // 7, just what level 1 needs.
  EXPECT_EQ(Fox().expForHero, 7);
  EXPECT_TRUE(pilot->Shows("7/7"));
  ASSERT_TRUE(pilot->CanTap("Coin"));
  DoubleTap("Coin");
  EXPECT_EQ(Fox().level, 2);
  EXPECT_EQ(profile().userCoin, 480);
  Play("wait 2.5");
  EXPECT_TRUE(pilot->Shows("Lv.2 Rowan the Fox"));
  Play("tap NextButton");
  Play("wait 4");
  EXPECT_EQ(UserProfile::GetIntroStep(), 12) << "the lesson is over";
  TapThroughStory();
  Play("wait 1");
  EXPECT_TRUE(pilot->Shows("A gift for a brand-new captain")) << "the next lesson begins";
  EXPECT_FALSE(pilot->Shows("7/7"));
}

}  // namespace
