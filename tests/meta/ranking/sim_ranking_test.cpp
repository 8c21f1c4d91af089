/*
 * Plays the ranking panel in a running game and checks its rows, its countdown, the season's end
 * and the editor for name and flag. A test starts the game from a profile written as JSON, opens
 * the panel with taps, and then compares the visible labels and the panel's components with the
 * profile and the saved game. Start has to come before Open, and Open before
 * QN_SimRanking::_instance is used. The countdown's text is the exception and is tested without a
 * game.
 */
#include "meta/ranking/sim_ranking.h"

#include <map>

#include "engine/host/scripted_host.h"
#include "meta/ranking/ladder_fixture.h"
#include "meta/ranking/ranking_change_data.h"
#include "services/clock/game_clock.h"

namespace {

using namespace engine;
using testing::ElementsAreArray;

constexpr Ticks kSecond = kTicksPerSecond;

// The profile that the games here start from. The flag 9 is the one that the editor's test expects
// back as Icon_Flag_Jpn.
Json PastTheTutorial() { return Json::Parse(R"({"introStep": 25, "playerName": "Mira", "iconId": 9})"); }

// A season that began this long before the game starts.
Json SeasonBegun(Ticks ago) {
  Json setup = PastTheTutorial();
  // The start time is stored as text, like the times in the ladder's file. It counts back from the
  // scripted host's start, so the season's age is known when the game begins.
  setup["simRankingDay_3_StartTime"] = std::to_string(ScriptedHost::DefaultStart() - ago);
  return setup;
}

// What the icons below an object show, leaving out the hidden ones.
std::vector<GameItem> Shown(const Object& parent) {
  std::vector<GameItem> items;
  for (const Ref<KY_ItemIcon>& icon : parent.GetComponentsInChildren<KY_ItemIcon>())
    items.push_back(icon->GetItem());
  return items;
}

// Above one day the text has days and minutes, with the hours left out when they are 0, and the
// seconds are cut off: one second less than three days reads "2d 23h 59m". Exactly one day already
// takes the clock form, as 24:00:00. Time that has run out stays at zeros instead of going
// negative.
TEST(SimRankingCountdown, ShowsDaysWhileMoreThanADayIsLeftThenAClockThenZeros) {
  const std::pair<Ticks, const char*> cases[] = {
      {3 * kTicksPerDay, "3d 0m"},
      {3 * kTicksPerDay - kSecond, "2d 23h 59m"},
      {kTicksPerDay + kSecond, "1d 0m"},
      {kTicksPerDay, "24:00:00"},
      {5 * kTicksPerHour + 4 * kTicksPerMinute + 3 * kSecond, "05:04:03"},
      {kSecond, "00:00:01"},
      {0, "00:00:00"},
      {-5 * kSecond, "00:00:00"},
  };
  for (const auto& [left, text] : cases) EXPECT_EQ(QN_SimRanking::CountdownText(left), text) << left;
}

using SimRankingTest = LadderTest;

TEST_F(SimRankingTest, ARowShowsItsRankMarkFlagAndTheRewardsOfItsRank) {
  Start({.profile = PastTheTutorial()});
  Open();
  // All cases fill this one row in turn, so whatever a case leaves behind, a mark, a colour or an
  // icon, would show up in the next.
  QN_SimRankingCellView& row = *QN_SimRanking::_instance->MyCell;
  using enum ItemType;
  const std::vector<GameItem> top20{{Gem, 10}, {Coin, 500}, {Wood, 63}, {Rock, 63}};
  const std::vector<GameItem> rest{{Coin, 100}, {Wood, 15}, {Rock, 15}};
  const struct {
    const char* what;
    SimRankingClass entry;
    const char* mark;  // the one shown
    const char* places;
    AllCountryEnum flag;
    const std::vector<GameItem>* rewards;
  } cases[] = {
      {"the player, up from 12 to 9",
       {.beforeRank = 12, .currentRank = 9, .name = "Mira", .iconId = 16, .score = 5, .RefreshSec = -1},
       "Up",
       "3",
       AllCountryEnum::Icon_Flag_Swe,
       &top20},
      {"down from 9 to 12",
       {.beforeRank = 9, .currentRank = 12, .iconId = 1, .score = 5, .RefreshSec = 600},
       "Down",
       "3",
       AllCountryEnum::Icon_Flag_Chn,
       &top20},
      {"moved without score",
       {.beforeRank = 12, .currentRank = 9, .score = 0, .RefreshSec = 600},
       "Same",
       "",
       AllCountryEnum::Icon_Flag_world,
       &top20},
      {"a flag of no country",
       {.beforeRank = 60, .currentRank = 60, .iconId = 99, .score = 40},
       "Same",
       "",
       AllCountryEnum::Icon_Flag_world,
       &rest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    row.FillInfo(c.entry);
    pilot->Frames();
    EXPECT_EQ(Pinned("Rank"), std::to_string(c.entry.currentRank));
    for (const char* mark : {"Up", "Down", "Same"}) {
      // Checks all three marks, so that the one expected is on and the other two are off.
      EXPECT_EQ(row.object().Find(Format("Mark/{}", mark))->activeSelf(), std::string_view(mark) == c.mark)
          << mark;
    }
    // The "Same" mark goes with no number, so its cases leave places empty and no label is looked
    // up.
    if (*c.places) {
      EXPECT_EQ(Pinned(Format("Mark/{}/Places", c.mark)), c.places);
    }
    EXPECT_EQ(row.p_Icon->sprite, SimLadder::FlagSprite(c.flag));
    EXPECT_EQ(row.BG->color, SimLadder::IsPlayer(c.entry) ? row.playerColor : kWhite);
    // If the two colours were equal, the line above could not tell the player's row from the
    // others.
    EXPECT_NE(row.playerColor, kWhite);
    EXPECT_THAT(Shown(*row.rewardParent), ElementsAreArray(*c.rewards));
  }
  // Three cases need four icons and the last needs three. Without reuse they would add up to 15
  // beside the hidden one.
  EXPECT_EQ(row.rewardParent->children().size(), 5u) << "the icons are used again, beside the hidden one";
}

// Goes from an ended season to the claim and into the next season, once for a ranked player and
// once for rank 0, which gets the rewards of the last band.
TEST_F(SimRankingTest, TheSeasonsEndGrantsExactlyTheRewardsOfTheFinalRankOnceAndANewSeasonBegins) {
  const struct {
    int rank;
    int gems, coins;
    int wood, rock;  // template keys of the one wood and one rock item
  } cases[] = {
      {7, 10, 500, 10036, 10056},  // 63 of each
      {0, 0, 100, 10034, 10054},   // 15 of each, for a player who never opened the ladder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    // One second more than the three days of a season, so it is already over when the game starts.
    Json setup = SeasonBegun(kSeasonSeconds * kSecond + kSecond);
    setup["mySimRanking"] = Json{{"currentRank", c.rank}, {"score", 12}, {"RefreshSec", -1}};
    Start({.profile = setup});
    Open();
    ASSERT_TRUE(pilot->Shows("Season over!"));
    EXPECT_EQ(Label("Rank/Value"), std::to_string(c.rank));
    EXPECT_EQ(Label("Score/Value"), "12");
    EXPECT_THAT(Shown(*QN_SimRanking::_instance->FinishRewardParent),
                ElementsAreArray(SimLadder::CheckGetWhichRewardByRank(c.rank)));

    // A copy, so that what the player owned before the claim can be taken off and only the reward
    // is counted.
    const UserProfile before = profile();
    // Two quick taps must pay once; a second grant would double the differences below.
    DoubleTap("Claim");
    Play("wait 1");
    EXPECT_EQ(profile().userGem - before.userGem, c.gems);
    EXPECT_EQ(profile().userCoin - before.userCoin, c.coins);
    // Adds the counts after the claim and takes off those before it, key by key. What did not
    // change ends at 0 and is erased, leaving just the two new items.
    std::map<int, int> added;
    for (const auto& [key, count] : profile().templootMap) added[key] += count;
    for (const auto& [key, count] : before.templootMap) added[key] -= count;
    std::erase_if(added, [](const auto& entry) { return entry.second == 0; });
    EXPECT_THAT(added, ElementsAreArray({std::pair{c.wood, 1}, std::pair{c.rock, 1}})) << "on the ship";

    const UserProfile stored = *saved();
    EXPECT_FALSE(stored.simRankingDay_3_CanGetReward);
    // The new season counts from the claim, not from the old season's end. The two seconds allow
    // for the time that the taps and the wait take.
    EXPECT_NEAR(static_cast<double>(stored.simRankingDay_3_StartTime - QN_TimeUtils::GetTimeNow()), 0,
                2.0 * kSecond);
    EXPECT_EQ(stored.mySimRanking.score, 0);
    // With a score of 0 the player stands last in a new ladder of 100.
    EXPECT_EQ(stored.mySimRanking.currentRank, 100);
    EXPECT_TRUE(pilot->Shows("Season ends in"));
    EXPECT_EQ(SimLadder::LoadData().size(), 100u);
    // Quits and drops the pilot, so that the next case starts its own game from its own profile.
    Play("quit");
    pilot.reset();
  }
}

TEST_F(SimRankingTest, TheCountdownEndsTheSeasonWhileTheLadderIsOpen) {
  // Three seconds are left at the start. Open waits one of them, and the wait of 3 below passes
  // the end with the panel still open.
  Start({.profile = SeasonBegun(kSeasonSeconds * kSecond - 3 * kSecond)});
  Open();
  EXPECT_TRUE(pilot->Shows("00:00:0"));
  EXPECT_FALSE(profile().simRankingDay_3_CanGetReward);
  Play("wait 3");
  EXPECT_TRUE(pilot->Shows("Season over!"));
  EXPECT_TRUE(profile().simRankingDay_3_CanGetReward);
}

TEST_F(SimRankingTest, TheEditorOffersTheFlagsInOrderAndConfirmingKeepsTheFlagUnlessOneWasPicked) {
  Start({.profile = PastTheTutorial()});
  Open();
  Play("tap ChangeButton");
  Play("wait 1");
  const Ref<KY_RankingChangeData> editor = KY_RankingChangeData::_instance;
  std::vector<std::string> shown;
  for (const Ref<KY_CountryFlagIcon>& flag : editor->object().GetComponentsInChildren<KY_CountryFlagIcon>()) {
    shown.push_back(flag->object().name);
    EXPECT_EQ(flag->icon->sprite, SimLadder::FlagSprite(flag->country)) << flag->object().name;
    EXPECT_EQ(NameOf(flag->country), flag->object().name);
  }
  std::vector<std::string> expected;
  for (const auto& [name, value] : NamesOf(AllCountryEnum{})) expected.emplace_back(name);
  // The flags must appear in the order of the enum's values, so both lists are compared in
  // sequence.
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shown.size(), 22u);
  EXPECT_EQ(editor->NameInput->text(), "Mira");

  // A flag picked shows on the preview, and leaving keeps what was there.
  Play("tap Icon_Flag_Tur");
  EXPECT_EQ(editor->myBar->p_Icon->sprite, SimLadder::FlagSprite(AllCountryEnum::Icon_Flag_Tur));
  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(KY_RankingChangeData::_instance);
  EXPECT_EQ(profile().iconId, AllCountryEnum::Icon_Flag_Jpn);
  EXPECT_EQ(Pinned("Name"), "Mira");

  // A name typed, kept to 15 letters, and no flag picked.
  Play("tap ChangeButton");
  Play("wait 1");
  Play("tap NameField");
  // Four letters, for the "Mira" that the field holds on opening. Too few would leave letters in
  // front of the new name.
  Erase(4);
  // Sixteen letters with the blank, one above the limit, so the final "t" is lost.
  pilot->Type("Ingrid Lindqvist");
  Play("tap Confirm");
  Play("wait 1");
  const UserProfile stored = *saved();
  EXPECT_EQ(stored.playerName, "Ingrid Lindqvis");
  EXPECT_EQ(stored.iconId, AllCountryEnum::Icon_Flag_Jpn);
  // The name is kept twice, in the profile and in the player's ranking entry, and confirming must
  // change both.
  EXPECT_EQ(stored.mySimRanking.name, "Ingrid Lindqvis");
  EXPECT_EQ(Pinned("Name"), "Ingrid Lindqvis");
  EXPECT_EQ(QN_SimRanking::_instance->MyCell->p_Icon->sprite,
            SimLadder::FlagSprite(AllCountryEnum::Icon_Flag_Jpn));
  // The list takes the new name at its next sort.
  EXPECT_EQ(QN_SimRanking::_instance->_scrollController->Data.back().name, "Mira");
  Close();
  EXPECT_TRUE(pilot->Shows("Ingrid Lindqvis Island")) << "the home island's flag";
  // Opening again sorts the list and brings in the new name. The player is still the last entry.
  Open();
  EXPECT_EQ(QN_SimRanking::_instance->_scrollController->Data.back().name, "Ingrid Lindqvis");
}

}  // namespace
