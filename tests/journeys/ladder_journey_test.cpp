#include <numeric>

#include "board/islands/island_sets.h"
#include "data/profile/game_data.h"
#include "engine/ui/pointer.h"
#include "meta/ranking/ladder_fixture.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/languages.h"

namespace {

using namespace engine;
using testing::IsEmpty;
using LadderJourneyTest = LadderTest;

TEST_F(LadderJourneyTest, APlayerScrollsTheLadderRenamesThemselvesAndClaimsTheSeasonsRewardsOnce) {
  Start({.profile = Json::Parse(R"({"introStep": 25, "playerName": "Mira", "iconId": 9})")});
  Open();
  EXPECT_TRUE(pilot->Shows("Season ends in"));
  EXPECT_TRUE(pilot->Shows("2d 23h 59m"));
  EXPECT_EQ(Pinned("Name"), "Mira");
  EXPECT_EQ(Pinned("Rank"), "100");

  // Each row passes by in its turn, the finger flinging the list on and the eye reading every frame.
  std::vector<int> passed = RanksInList();
  ASSERT_FALSE(passed.empty());
  EXPECT_EQ(passed.front(), 1);
  for (int swipe = 0; swipe < 40 && passed.back() < 100; ++swipe) {
    Play("swipe 270 640 270 330");
    for (int frame = 0; frame < 60; ++frame) {
      pilot->Frames();
      const std::vector<int> seen = RanksInList();
      ASSERT_FALSE(seen.empty());
      for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_EQ(seen[i], seen[i - 1] + 1) << "rows in order";
      ASSERT_LE(seen.front(), passed.back() + 1) << "no row skipped";
      for (const int rank : seen) {
        if (rank > passed.back()) passed.push_back(rank);
      }
    }
  }
  std::vector<int> all(100);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(passed, all);

  // A new name and the flag of Sweden, which the pinned row shows at once.
  Play("tap ChangeButton");
  Play("wait 1");
  Play("tap Icon_Flag_Swe");
  Play("tap NameField");
  Erase(4);
  pilot->Type("Åsa Berg");
  Play("tap Confirm");
  Play("wait 1");
  EXPECT_EQ(Pinned("Name"), "Åsa Berg");
  EXPECT_EQ(QN_SimRanking::_instance->MyCell->p_Icon->sprite,
            SimLadder::FlagSprite(AllCountryEnum::Icon_Flag_Swe));
  EXPECT_EQ(saved()->playerName, "Åsa Berg");
  EXPECT_EQ(saved()->iconId, AllCountryEnum::Icon_Flag_Swe);

  // Duels won since, as the arena would count them, put the player on top at the next opening.
  Close();
  profile().mySimRanking.score = 5000;
  Open();
  EXPECT_EQ(Pinned("Rank"), "1");
  EXPECT_EQ(RanksInList().front(), 1);
  EXPECT_TRUE(pilot->Shows("Åsa Berg"));

  // The season ends while the ladder is closed.
  Close();
  Play(Format("skip {}", kSeasonSeconds));
  Play("wait 1");
  Open();
  ASSERT_TRUE(pilot->Shows("Season over!"));
  const UserProfile before = profile();
  const std::pair<int, int> goods[] = {{10038, 1}, {10031, 1}, {10058, 1}, {10051, 1}};  // 256 wood, 256 rock
  std::map<int, int> owned;
  for (const auto& [key, count] : goods) owned[key] = Owned(key);
  DoubleTap("Claim");
  Play("wait 1");
  EXPECT_EQ(profile().userCoin - before.userCoin, 1000);
  EXPECT_EQ(profile().userGem - before.userGem, 50);
  EXPECT_EQ(profile().normalBox, before.normalBox);
  for (const auto& [key, count] : goods) EXPECT_EQ(Owned(key), owned[key] + count) << key;
  EXPECT_EQ(saved()->userCoin, profile().userCoin) << "saved at once";
  EXPECT_FALSE(saved()->simRankingDay_3_CanGetReward);
  EXPECT_TRUE(pilot->Shows("2d 23h 59m")) << "a new season";
  EXPECT_EQ(Pinned("Rank"), "100");
  EXPECT_EQ(Pinned("Score/Value"), "0");

  Close();
  Play("wait 3");
  for (const auto& [key, count] : goods)
    EXPECT_EQ(profile().templootMap.Get(key), 0) << key << " came ashore";
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());

  const int coins = profile().userCoin;
  Play("quit");
  pilot.reset();
  Start();
  Open();
  EXPECT_FALSE(pilot->Shows("Season over!"));
  EXPECT_EQ(profile().userCoin, coins);
  EXPECT_EQ(Pinned("Rank"), "100");
  EXPECT_EQ(Pinned("Name"), "Åsa Berg");
}

// The simulated players of a new game's ladder, begun at `now`, as its screen draws them on opening.
std::vector<std::string> NewLadder(Ticks now) {
  const TemporaryFolder home;
  Pilot game({.home = home.path(),
              .now = now,
              .profile = Json::Parse(R"({"introStep": 25, "playerName": "Mira"})")});
  game.Boot();
  game.Wait(1);
  game.Tap("RankingButton");
  game.Wait(1);
  std::vector<std::string> names;
  for (const SimRankingClass& entry : SimLadder::LoadData()) {
    if (!SimLadder::IsPlayer(entry)) names.push_back(entry.name);
  }
  return names;
}

TEST_F(LadderJourneyTest, NewGamesBegunApartDrawTheirOwnPlayersAndOneOnTheSameClockRepeats) {
  const Ticks start = ScriptedHost::DefaultStart() + 5 * kTicksPerSecond;
  const std::vector<std::string> first = NewLadder(start);
  ASSERT_EQ(first.size(), std::size_t{SimLadder::kSimulatedPlayers});
  EXPECT_TRUE(NewLadder(start + kTicksPerMinute) != first) << "a minute on, at the same second";
  EXPECT_TRUE(NewLadder(start + kTicksPerMillisecond) != first) << "a moment on";
  EXPECT_TRUE(NewLadder(start) == first) << "the same clock";
}

// The longest names that the ladder's editor takes, of wide letters, on the island's flag in every language:
// whole, within the screen at the home's view, and as tall as every screen keeps its letters.
TEST_F(LadderJourneyTest, TheIslandsFlagHoldsTheLongestNameReadablyInEveryLanguage) {
  Start({.profile = Json::Parse(R"({"introStep": 25, "playerName": "Mira"})")});
  const float readable = 14 * std::min(screen().width() / 720.0f, screen().height() / 1280.0f);
  std::string ideographs;
  for (int i = 0; i < 15; ++i) ideographs += "島";
  for (const std::string& name : {std::string(15, 'W'), ideographs}) {
    for (const LanguageType language : Languages::All()) {
      GameData::SetLocalGameLanguage(language);
      if (GameLanguageManager::ShownLanguage() != language) continue;
      MyIslandFlag::instance->SetName(name);
      pilot->Frames(2);
      const Object& label = MyIslandFlag::instance->islandName->object();
      const std::vector<VisibleLabel> labels = VisibleLabels();
      const auto flag =
          std::ranges::find(labels, &label, [](const VisibleLabel& each) { return each.object.get(); });
      ASSERT_NE(flag, labels.end()) << NameOf(language);
      SCOPED_TRACE(flag->text);
      EXPECT_FALSE(flag->overflows);
      EXPECT_GE(flag->fontPixels, readable - 0.01f);
      const Rect ribbon = ScreenRect(*label.parent());
      EXPECT_TRUE(ribbon.min.x >= 0 && ribbon.max.x <= screen().width()) << "within the screen";
    }
  }
}

}  // namespace
