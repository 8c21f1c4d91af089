/*
 * Checks the simulated ranking ladder by calling SimLadder's static functions directly, without
 * opening its panel. A test loads, saves, grows, sorts or ranks a vector of entries, then compares
 * it with the encrypted file on the test's disk and with the player's own entry in the profile.
 * The ladder's file holds a score for the player too, but the profile's score wins at loading, so
 * tests set the two apart. Growth and ranking take the time as an argument, and ranks follow the
 * order of the vector, so sorting comes before AssignRanks.
 */
#include "meta/ranking/sim_ladder.h"

#include <set>

#include "data/tables/player_names.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/host/encrypted_storage.h"
#include "services/formulas/formula_util.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;

const std::string kFile(SimLadder::kFileName);
constexpr Ticks kSecond = kTicksPerSecond;

class SimLadderTest : public ProfileTest {
 protected:
  SimLadderTest() {
    profile().playerName = "Mira";
    profile().iconId = AllCountryEnum::Icon_Flag_Jpn;
  }

  static Ticks Now() { return QN_TimeUtils::GetTimeNow(); }
  // Encrypts with the ladder's own password, so that a test can put bad JSON behind good
  // encryption and reach the checks that come after decryption.
  static std::string Encrypted(std::string_view text) {
    return EncryptedStorage(ProductSettings::kRankingPassword).Encrypt(kFile, text);
  }
  // Reads the file back as plain text for an exact comparison; "none" stands for nothing loaded.
  static std::string Stored() {
    return EncryptedStorage(ProductSettings::kRankingPassword).Load(kFile).value_or("none");
  }
  // RefreshSec -1 is the mark of the player's entry. Simulated entries carry an interval in
  // seconds there.
  static SimRankingClass Player(int score) { return {.name = "Mira", .score = score, .RefreshSec = -1}; }
  static SimRankingClass Simulated(std::string name, int score) {
    return {.name = std::move(name), .score = score, .RefreshSec = 600};
  }
};

TEST_F(SimLadderTest, WithoutAFileANewLadderIsMadeSavedAndThePlayersScoreStartsOver) {
  // Leftover ranks and a score, so that the zeros expected below must come from LoadData.
  profile().mySimRanking = {.beforeRank = 15, .currentRank = 12, .score = 40};
  const std::vector<SimRankingClass> ladder = SimLadder::LoadData();

  ASSERT_EQ(ladder.size(), 100u);
  std::set<std::string> names;
  // The 99 simulated entries come first and the player is the last, at index 99.
  for (int i = 0; i < 99; ++i) {
    SCOPED_TRACE(i);
    const SimRankingClass& entry = ladder[i];
    names.insert(entry.name);
    // The step's range depends on the index: 0 to 50 roll 20 to 55, 51 to 80 roll 10 to 29, and 81
    // to 98 roll 1 to 14. Index 50 still belongs to the first group.
    const auto [lowest, highest] = i <= 50   ? std::pair(20, 55)
                                   : i <= 80 ? std::pair(10, 29)
                                             : std::pair(1, 14);
    EXPECT_GE(entry.step, lowest);
    EXPECT_LE(entry.step, highest);
    EXPECT_EQ(entry.power, SimLadder::PowerAtStep(entry.step));
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.beforeRank, 0);
    // The interval is a whole number of minutes from 10 to 29, thus 600 to 1740 seconds.
    EXPECT_EQ(entry.RefreshSec % 60, 0);
    EXPECT_GE(entry.RefreshSec, 600);
    EXPECT_LE(entry.RefreshSec, 29 * 60);
    // Exact equality needs the test's clock to stand still between LoadData and this line.
    EXPECT_EQ(entry.lastRefreshTime, Now());
    EXPECT_GE(entry.iconId, 0);
    EXPECT_LE(entry.iconId, 21);
    using Names = StaticPlayerIconData;
    // Even indexes take a whole name from one table, and odd ones join a word of each of two
    // tables with a blank. Were the blank missing, find would give npos, npos + 1 would wrap to 0,
    // and both lookups would get the whole name.
    if (i % 2 == 0) {
      EXPECT_THAT(Names::FakeName, Contains(entry.name));
    } else {
      const std::size_t blank = entry.name.find(' ');
      EXPECT_THAT(Names::SimNameOne, Contains(entry.name.substr(0, blank)));
      EXPECT_THAT(Names::SimNameTwo, Contains(entry.name.substr(blank + 1)));
    }
  }
  // The set drops duplicates, so a size of 99 means that no simulated name occurs twice.
  EXPECT_EQ(names.size(), 99u);
  const SimRankingClass& player = ladder.back();
  EXPECT_EQ(player.name, "Mira");
  EXPECT_EQ(player.iconId, AllCountryEnum::Icon_Flag_Jpn);
  EXPECT_EQ(player.RefreshSec, -1);
  EXPECT_EQ(player.score, 0);
  EXPECT_EQ(player.power, FormulaUtil::CalculateMyPower());

  // Read from the saved game rather than from memory: making a ladder must also write the player's
  // cleared entry.
  const SimRankingClass own = saved()->mySimRanking;
  EXPECT_EQ(own.score, 0);
  EXPECT_EQ(own.currentRank, 0);
  EXPECT_EQ(own.beforeRank, 0);
  EXPECT_EQ(own.name, "Mira");
  EXPECT_EQ(SimLadder::LoadData(), ladder) << "saved";
}

// Pins the exact text of the file: a change to field names, their order or their form would make
// ladders already stored read differently. Times are written as strings, the diligence as its
// number, and fields left at their defaults are written too.
TEST_F(SimLadderTest, TheFileHoldsTheLadderInItsOrderAndThePlayersScoreComesFromTheSavedGame) {
  const std::vector<SimRankingClass> ladder{{.beforeRank = 3,
                                             .currentRank = 1,
                                             .name = "Ada",
                                             .iconId = 2,
                                             .score = 7,
                                             .step = 20,
                                             .power = 1210,
                                             .SimPlayerHardworking = SimPlayerHardworking::Level2,
                                             .RefreshSec = 600,
                                             .lastRefreshTime = 1234567890123},
                                            {.currentRank = 2, .name = "Mira", .score = 5, .RefreshSec = -1}};
  SimLadder::SaveData(ladder);
  EXPECT_EQ(Stored(),
            R"([{"beforeRank":3,"currentRank":1,"name":"Ada","iconId":2,"score":7,"step":20,"power":1210,)"
            R"("SimPlayerHardworking":2,"RefreshSec":600,"lastRefreshTime":"1234567890123",)"
            R"("lastRefreshBeforeRankTime":"0"},{"beforeRank":0,"currentRank":2,"name":"Mira","iconId":0,)"
            R"("score":5,"step":0,"power":0,"SimPlayerHardworking":3,"RefreshSec":-1,"lastRefreshTime":"0",)"
            R"("lastRefreshBeforeRankTime":"0"}])");

  profile().mySimRanking.score = 30;  // a duel was won since
  std::vector<SimRankingClass> expected = ladder;
  // Only the player's score is replaced, from the file's 5 to the profile's 30. The rank of 2 and
  // the name still come from the file.
  expected[1].score = 30;
  EXPECT_EQ(SimLadder::LoadData(), expected);
  EXPECT_EQ(profile().mySimRanking.score, 30);
}

// Each kind of bad file must lead to a new ladder of 100, and the bad bytes must survive under
// another name.
TEST_F(SimLadderTest, AFileThatIsDamagedOrNoLadderWithThePlayerIsKeptAsideAndANewLadderBegins) {
  SimLadder::SaveData({Simulated("Ada", 7), Player(5)});
  const std::string good = *disk().Read(kFile);
  // The first two fail at decryption: a file cut short and plain text. The others decrypt well but
  // hold broken JSON, an object, null, an empty list, no player, two players, a player without
  // rivals, a score that is no number, and an element that is no object. The order matters, as the
  // position gives the number of the copy kept aside.
  const std::string files[] = {
      good.substr(0, good.size() - 3),
      "not a ladder",
      Encrypted("[{\"name\":"),
      Encrypted(R"({"name":"Ada","RefreshSec":-1})"),
      Encrypted("null"),
      Encrypted("[]"),
      Encrypted(R"([{"name":"Ada","score":7,"RefreshSec":600}])"),
      Encrypted(R"([{"name":"Mira","RefreshSec":-1},{"name":"Mira","RefreshSec":-1}])"),
      Encrypted(R"([{"name":"Mira","RefreshSec":-1}])"),
      Encrypted(R"([{"name":"Ada","score":"lots"},{"RefreshSec":-1}])"),
      Encrypted(R"([1,{"RefreshSec":-1}])"),
  };
  for (const std::string& bytes : files) {
    // Set again in each round, because the round before left it at 0 and the check below would
    // then prove nothing.
    profile().mySimRanking.score = 44;
    disk().Replace(kFile, bytes);
    const std::vector<SimRankingClass> ladder = SimLadder::LoadData();
    ASSERT_EQ(ladder.size(), 100u);
    EXPECT_TRUE(SimLadder::IsPlayer(ladder.back()));
    EXPECT_EQ(profile().mySimRanking.score, 0) << "a new ladder begins the player's score anew";
    // This second load must read the new file. If it set that one aside as well, the numbers of
    // the later copies would shift and the loop below would fail.
    EXPECT_EQ(SimLadder::LoadData(), ladder) << "and is saved";
  }
  for (std::size_t i = 0; i < std::size(files); ++i) {
    // Copies are numbered from 1, so files[0] is in "unreadable-1". Comparing inside EXPECT_TRUE
    // keeps the encrypted bytes out of a failure's message.
    EXPECT_TRUE(disk().Read(Format("{}.unreadable-{}", kFile, i + 1)) == files[i]) << i;
  }
  EXPECT_TRUE(saved().has_value()) << "the saved game stays as it was";
}

// The steps are the whole intervals gone, times the diligence: 3000 s at 600 s are 5 intervals,
// and at Level2 that makes 10 steps. An interval must be exceeded to count, so 600 s give nothing
// and 601 s give 2 steps. The time counted stops at three days, which hold 432 intervals of 600 s,
// or 2160 steps at Level5.
TEST_F(SimLadderTest, ASimulatedPlayerGrowsByEachIntervalGoneTimesItsDiligence) {
  // Power 700,000 adds 998 to each step's roll of -5 to 6, so that a score tells the steps apart.
  constexpr int kStrong = 700'000;
  const Ticks now = Now();
  const struct {
    const char* what;
    int refreshSec;
    SimPlayerHardworking diligence;
    Ticks since;  // the last growth
    int power;
    int score;
    int steps;  // -1: the entry stays as it is
  } cases[] = {
      {"five intervals at Level2", 600, SimPlayerHardworking::Level2, 3000 * kSecond, kStrong, 0, 10},
      {"within its interval", 600, SimPlayerHardworking::Level2, 500 * kSecond, kStrong, 0, -1},
      {"at its interval's end", 600, SimPlayerHardworking::Level2, 600 * kSecond, kStrong, 0, -1},
      {"just past it", 600, SimPlayerHardworking::Level2, 601 * kSecond, kStrong, 0, 2},
      {"Level0 never grows", 600, SimPlayerHardworking::Level0, 3000 * kSecond, kStrong, 8, 0},
      {"the player's entry", -1, SimPlayerHardworking::Level5, 3000 * kSecond, kStrong, 8, -1},
      {"a clock that jumped centuries grows a season at most", 600, SimPlayerHardworking::Level5, now,
       kStrong, 0, 5 * 3 * 24 * 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SimRankingClass before{.score = c.score,
                                 .power = c.power,
                                 .SimPlayerHardworking = c.diligence,
                                 .RefreshSec = c.refreshSec,
                                 .lastRefreshTime = now - c.since};
    std::vector<SimRankingClass> ladder{before};
    SimLadder::GrowSimPlayers(ladder, now);
    const SimRankingClass& after = ladder[0];
    // The whole entry is compared, its lastRefreshTime included. Time within an interval must not
    // move that stamp, or a ladder opened often would never grow.
    if (c.steps < 0) {
      EXPECT_EQ(after, before);
      continue;
    }
    // A step adds 998 - 5 = 993 to 998 + 6 = 1004. Ten steps give 9930 to 10040, while nine reach
    // 9036 at most and eleven at least 10923, so the range proves the number of steps.
    EXPECT_GE(after.score, c.score + c.steps * 993);
    EXPECT_LE(after.score, c.score + c.steps * 1004);
    // The mean roll is a half.
    if (c.steps > 1000) {
      // With 2160 steps the ranges of neighbouring counts overlap, so the sum is held to its mean
      // instead. An even roll of -5 to 6 has a standard deviation of about 3.45, and the tolerance
      // is five of those over all steps, about 813. The starting score is left out because it is 0
      // in this case.
      EXPECT_NEAR(after.score, c.steps * 998.5, 5 * std::sqrt(c.steps) * 3.5);
    }
    // The stamp becomes now, not the end of the last interval, so the odd second of 601 is
    // dropped. A new interval is rolled as well, even at Level0, where no step is taken.
    EXPECT_EQ(after.lastRefreshTime, now);
    EXPECT_EQ(after.RefreshSec % 60, 0);
    EXPECT_GE(after.RefreshSec, 600);
    EXPECT_LE(after.RefreshSec, 29 * 60);
  }

  // Over 1,440 steps, below 1,400 power a score drifts down, never below 0, and from 1,400 it climbs.
  std::vector<SimRankingClass> pair{{.score = 3, .power = 1399}, {.score = 3, .power = 1400}};
  for (SimRankingClass& entry : pair) {
    entry.SimPlayerHardworking = SimPlayerHardworking::Level5;
    entry.RefreshSec = 600;
    // Two days are 288 intervals of 600 s, times 5 for Level5, and stay below the limit of three
    // days.
    entry.lastRefreshTime = now - 2 * kTicksPerDay;
  }
  SimLadder::GrowSimPlayers(pair, now);
  EXPECT_GE(pair[0].score, 0);
  EXPECT_LT(pair[0].score, 100);
  EXPECT_GT(pair[1].score, 400);
}

TEST_F(SimLadderTest, TheLadderSortsByScoreAndEachRankComparesWithAnEarlierOne) {
  const Ticks now = Now();
  std::vector<SimRankingClass> ladder{Simulated("a", 5), Simulated("b", 9), Simulated("c", 5),
                                      Simulated("d", 9), Simulated("e", 0)};
  SimLadder::SortByScore(ladder);
  std::vector<std::string> order;
  for (const SimRankingClass& entry : ladder) order.push_back(entry.name);
  EXPECT_THAT(order, ElementsAre("b", "d", "a", "c", "e")) << "equal scores keep their order";

  // Twelve entries. The player was 12th at the last opening and 15th at the one before, and is now 9th.
  ladder.clear();
  for (int i = 0; i < 12; ++i) {
    // Each one last moved its beforeRank eleven minutes ago, so the ten minutes are over and it is
    // due again.
    ladder.push_back({.beforeRank = i + 1,
                      .currentRank = i + 1,
                      .name = Format("s{}", i),
                      .score = 100 - i,
                      .RefreshSec = 600,
                      .lastRefreshBeforeRankTime = now - 11 * kTicksPerMinute});
  }
  // The player goes in at index 8 and pushes s8, with the same score of 92, to index 9. Removing
  // s11 from the end leaves twelve entries.
  ladder.insert(
      ladder.begin() + 8,
      {.beforeRank = 15, .currentRank = 12, .name = "old", .iconId = 3, .score = 92, .RefreshSec = -1});
  ladder.pop_back();
  ladder[0] = {.currentRank = 4,
               .name = "moved lately",
               .score = 120,
               .RefreshSec = 600,
               .lastRefreshBeforeRankTime = now - 5 * kTicksPerMinute};
  ladder[1].beforeRank = ladder[1].currentRank = 0;  // new in this ladder
  // Emptied so that the ranks read from the saved game below can only come from AssignRanks.
  profile().mySimRanking = {};
  SimLadder::AssignRanks(ladder, now);

  const SimRankingClass& player = ladder[8];
  EXPECT_EQ(player.currentRank, 9);
  // The two copies of the player differ on purpose. With ranks of 15 and then 12 on record, the
  // ladder's entry compares 9 with 12, while the saved one keeps 15 beside 9. The old name and
  // flag give way to the profile's.
  EXPECT_EQ(player.beforeRank, 12);
  EXPECT_EQ(player.name, "Mira");
  EXPECT_EQ(player.iconId, AllCountryEnum::Icon_Flag_Jpn);
  const SimRankingClass own = saved()->mySimRanking;
  EXPECT_EQ(own.currentRank, 9);
  EXPECT_EQ(own.beforeRank, 15);

  EXPECT_EQ(ladder[0].currentRank, 1);
  EXPECT_EQ(ladder[0].beforeRank, 1) << "moved less than ten minutes ago, to no rank";
  // Filling in the missing rank does not restart the ten minutes.
  EXPECT_EQ(ladder[0].lastRefreshBeforeRankTime, now - 5 * kTicksPerMinute);
  EXPECT_EQ(ladder[1].beforeRank, 2) << "its first rank";
  EXPECT_EQ(ladder[2].beforeRank, 3);
  EXPECT_EQ(ladder[9].currentRank, 10);
  // This is s8, which held rank 9 before the player passed it and is 10th now.
  EXPECT_EQ(ladder[9].beforeRank, 9) << "the rank of ten minutes ago";
  EXPECT_EQ(ladder[9].lastRefreshBeforeRankTime, now);

  const struct {
    int before, current, score;
    SimLadder::Mark mark;
    int places;
  } marks[] = {
      {12, 9, 5, SimLadder::Mark::Up, 3},        {9, 12, 5, SimLadder::Mark::Down, 3},
      {9, 9, 5, SimLadder::Mark::NoChange, 0},   {12, 9, 0, SimLadder::Mark::NoChange, 0},
      {0, 100, 0, SimLadder::Mark::NoChange, 0}, {100, 1, 7, SimLadder::Mark::Up, 99},
  };
  // A smaller rank is better, so 12 to 9 is up by 3. A score of 0 gives no change and 0 places,
  // whatever the ranks say.
  for (const auto& c : marks) {
    const SimLadder::RankMark shown =
        SimLadder::MarkOf({.beforeRank = c.before, .currentRank = c.current, .score = c.score});
    EXPECT_EQ(shown.mark, c.mark) << c.before << " to " << c.current;
    EXPECT_EQ(shown.places, c.places) << c.before << " to " << c.current;
  }
}

TEST_F(SimLadderTest, EachRankHasTheRewardsOfItsBand) {
  using enum ItemType;
  const std::vector<GameItem> first{{Gem, 50}, {Coin, 1000}, {Wood, 256}, {Rock, 256}};
  const std::vector<GameItem> top5{{Gem, 25}, {Coin, 750}, {Wood, 127}, {Rock, 127}};
  const std::vector<GameItem> top20{{Gem, 10}, {Coin, 500}, {Wood, 63}, {Rock, 63}};
  const std::vector<GameItem> top50{{Coin, 250}, {Wood, 31}, {Rock, 31}};
  const std::vector<GameItem> rest{{Coin, 100}, {Wood, 15}, {Rock, 15}};
  // Both sides of each band's edge are tried: 1, 2 to 5, 6 to 20, 21 to 50, and the rest. Ranks of
  // 0 and below fall into the last band rather than the first.
  const std::pair<int, const std::vector<GameItem>*> cases[] = {
      {1, &first},  {2, &top5},   {5, &top5},  {6, &top20},  {7, &top20}, {20, &top20},
      {21, &top50}, {50, &top50}, {51, &rest}, {100, &rest}, {0, &rest},  {-3, &rest},
  };
  for (const auto& [rank, rewards] : cases) {
    EXPECT_THAT(SimLadder::CheckGetWhichRewardByRank(rank), ElementsAreArray(*rewards)) << rank;
  }
}

// Each step raises one building by one level, from a castle at 1 and the others at 0. At step 20
// the levels gained are 3 + 4 + 3 + 4 + 5 + 1 = 20, and at step 55 they are 7 + 8 + 8 + 10 + 16 +
// 6 = 55.
TEST_F(SimLadderTest, ASimulatedPlayersBuildingsCountTheStepsOfTheUpgradeSequenceThatItHasReached) {
  const struct {
    int step;
    int castle, pier, ship, farm, barrack, magic;
    int power;
  } cases[] = {
      {0, 1, 0, 0, 0, 0, 0, 100},
      {20, 4, 4, 3, 4, 5, 1, 1210},
      {55, 8, 8, 8, 10, 16, 6, 3160},
  };
  for (const auto& c : cases) {
    // ElementsAre also checks the order of the building keys, so they must come as listed here,
    // which is not ascending.
    EXPECT_THAT(SimLadder::GetBuilldingLvByStep(c.step),
                ElementsAre(Pair(801, c.castle), Pair(808, c.pier), Pair(806, c.ship), Pair(802, c.farm),
                            Pair(804, c.barrack), Pair(812, c.magic)))
        << c.step;
    EXPECT_EQ(SimLadder::PowerAtStep(c.step), c.power) << c.step;
  }
}

}  // namespace
