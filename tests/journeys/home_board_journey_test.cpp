#include "data/product_settings.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/home_board.h"
#include "services/common_util.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int Tile(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }

class HomeBoardJourneyTest : public JourneyTest {
 protected:
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  int SeenAt(int x, int z) {
    const std::map<int, int> seen = home_board::Seen(*pilot);
    const auto found = seen.find(Tile(x, z));
    return found == seen.end() ? 0 : found->second;
  }
  const UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static OverlayGameUI& hud() { return *OverlayGameUI::Instance; }
};

// Past the tutorial, with a castle whose allowance has room, one merge short of the tile that opens the
// treasure isle, and two pieces of wood waiting on the ship.
constexpr const char* kNearTheTreasureIsle = R"({
  "introStep": 13, "normalBox": 10, "unlockedTiles": 70, "nextUnlockMerge": 8,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "808": {"itemId": 808, "level": 1}},
  "gridMap": {"10050998": 8011, "10031000": 10031, "10041000": 10031, "10031001": 12001, "10041001": 11011,
              "10051000": 10051, "10061000": 10051, "10061001": 14031},
  "templootMap": {"1003": 2}})";

TEST_F(HomeBoardJourneyTest, APlayerBuildsTheBoardByTouchAndFindsItAgainAfterARestart) {
  Start({.profile = Json::Parse(kNearTheTreasureIsle)});
  EXPECT_THAT(profile().templootMap, IsEmpty()) << "the ship unloads at once";
  EXPECT_EQ(home_board::Seen(*pilot).size(), 13u);

  Play("drag 3 0 4 0");  // wood on wood
  Play("wait 1.5");
  EXPECT_EQ(SeenAt(3, 0), 0);
  EXPECT_EQ(SeenAt(4, 0), 10032);
  EXPECT_EQ(profile().unlockedTiles, 70) << "the bar fills, the tile waits";

  Play("tap-tile 5 0");  // one rock taken up, and tapped onto the other
  Play("tap-tile 6 0");
  Play("wait 1.5");
  EXPECT_EQ(SeenAt(5, 0), 0);
  EXPECT_EQ(SeenAt(6, 0), 10052);
  EXPECT_EQ(profile().unlockedTiles, 71) << "the full bar raises a tile";
  EXPECT_EQ(SeenAt(-4, 1), 14033) << "which opens the treasure isle with its gifts";
  Play("wait 2.5");  // the camera glides to the isle, and its title is presented
  Play("tap NextButton");
  Play("wait 1");

  Play("drag 3 1 4 1");  // a villager with a rod
  Play("wait 1.5");
  EXPECT_EQ(SeenAt(3, 1), 0);
  EXPECT_EQ(SeenAt(4, 1), 12501);

  Play("drag 6 1 4 0");  // a scroll onto wood: they swap, the wood stepping aside
  Play("wait 1.5");
  EXPECT_EQ(SeenAt(6, 1), 0);
  EXPECT_EQ(SeenAt(4, 0), 14031);

  const int coins = profile().userCoin;
  Play("tap SellButton");
  Play("tap-tile 4 0");
  Play("tap-tile 5 -2");  // a castle is not for sale
  Play("wait 1");
  Play("tap SellDoneButton");
  EXPECT_EQ(SeenAt(4, 0), 0);
  EXPECT_EQ(SeenAt(5, -2), 8011);
  EXPECT_GT(profile().userCoin, coins);
  Play("drag 4 1 3 1");
  Play("wait 1.5");
  EXPECT_TRUE(pilot->CanTap("SellButton")) << "a drag leaves the sell mode's button where it was";

  const int boxes = profile().normalBox;
  const std::size_t items = home_board::Seen(*pilot).size();
  Play("tap DropBoxButton");
  Play("tap DropBoxButton");
  Play("wait 2");
  EXPECT_EQ(profile().normalBox, boxes - 2);
  EXPECT_EQ(home_board::Seen(*pilot).size(), items + 2) << "each box bursts into an item";

  Play("tap SpeedButton");
  EXPECT_NE(profile().speedUpDropBoxTime, 0);
  Play("tap BoostButton");
  Play("wait 8");
  EXPECT_TRUE(hud().autoMerge);
  EXPECT_EQ(SeenAt(-5, 3), 10036) << "the isle's two gifts of wood, merged by the boost";
  EXPECT_EQ(SeenAt(-4, 2), 0);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());

  const std::map<int, int> left = home_board::Seen(*pilot);
  Play("quit");
  pilot.reset();
  Start();
  EXPECT_EQ(home_board::Seen(*pilot), left);
  EXPECT_TRUE(hud().autoMerge) << "the boost runs on";
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

// Past the tutorial, with the ship at its berth and free tiles beside the castle.
constexpr const char* kShipAtItsBerth = R"({
  "introStep": 25, "normalBox": 10, "unlockedTiles": 70,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "806": {"itemId": 806, "level": 2}},
  "gridMap": {"10050998": 8014, "10000994": 8062}})";

TEST_F(HomeBoardJourneyTest, TheShipDraggedOntoAFreeTileStaysAtItsBerthWhereEveryStartPutsIt) {
  Start({.profile = Json::Parse(kShipAtItsBerth)});
  const auto saved = [&](int at) { return profile().gridMap.Get(at); };
  ASSERT_EQ(SeenAt(0, -6), 8062);

  Play("drag 0 -6 4 0");
  Play("wait 1.5");
  EXPECT_EQ(SeenAt(0, -6), 8062);
  EXPECT_EQ(SeenAt(4, 0), 0);
  EXPECT_EQ(saved(Tile(0, -6)), 8062);
  EXPECT_EQ(saved(Tile(4, 0)), 0) << "a box that lands there would take the ship's place in the save";

  pilot.reset();
  Start();
  EXPECT_EQ(SeenAt(0, -6), 8062);
  EXPECT_EQ(saved(Tile(0, -6)), 8062);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

// An item that this game does not know, on a tile, on the ship and in the buildings' records; and an item on
// a tile that is not on the board.
constexpr const char* kUnknownItems = R"({
  "introStep": 13, "unlockedTiles": 70,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "9999": {"itemId": 9999, "level": 2}},
  "gridMap": {"10050998": 8011, "10031000": 10031, "10041000": 99991, "10901090": 10031},
  "templootMap": {"1003": 2, "9999": 5}, "unlockedMap": {"99991": 1}})";

TEST_F(HomeBoardJourneyTest, ASaveWithUnknownItemsAndMissingTilesStartsWithWarningsAndKeepsThem) {
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  Start({.profile = Json::Parse(kUnknownItems)});
  EXPECT_EQ(pilot->Execute("scene").at("scene"), Json("MainGame"));
  EXPECT_EQ(SeenAt(3, 0), 10031);
  EXPECT_EQ(SeenAt(4, 0), 0);
  EXPECT_THAT(warnings, Contains(HasSubstr("99991")));
  EXPECT_THAT(warnings, Contains(HasSubstr(std::to_string(Tile(90, 90)))));

  // The game plays on, and a restart finds every entry still there: the game may learn of them later.
  Play("wait 5");
  pilot.reset();
  Start();
  SetLogSink({});
  EXPECT_EQ(SeenAt(3, 0), 10031);
  EXPECT_EQ(profile().gridMap.Get(Tile(4, 0)), 99991);
  EXPECT_EQ(profile().gridMap.Get(Tile(90, 90)), 10031);
  EXPECT_EQ(profile().itemStatusMap.Get(9999).level, 2);
  EXPECT_EQ(profile().unlockedMap.Get(99991), 1);
}

// What the clock refills and the experience that comes after its cause are saved: a quit keeps them, however
// the device's clock is set after.
TEST_F(HomeBoardJourneyTest, BoxesRefilledByTheClockAndExperienceGainedSurviveAQuit) {
  Start({.profile = Json::Parse(R"({"introStep": 25, "normalBox": 2, "unlockedTiles": 40})")});
  Play("skip 3600");
  Play("wait 4");
  const int refilled = profile().normalBox;
  ASSERT_GT(refilled, 2) << "an hour refills boxes";
  Play("wait 4");
  CommonUtil::AddExp(7, true);
  const int experience = profile().userExp;
  Play("quit");
  const std::optional<UserProfile> saved =
      SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->normalBox, refilled);
  EXPECT_EQ(saved->userExp, experience);
}

}  // namespace
