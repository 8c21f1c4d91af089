// The duel by touch, from the ladder and back: the duel button, the units picked, the versus card, cards
// played onto the landing points, a win, a loss and a time-out, the end card's score and winnings, and the
// ladder afterwards, also after a restart.
#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/core/frame_time.h"
#include "engine/ui/pointer.h"
#include "journeys/home_board.h"
#include "meta/ranking/ladder_fixture.h"
#include "services/game_signals.h"
#include "services/wallet/item_values.h"

namespace {

using namespace engine;

// A town past the tutorial whose ship (level 3) takes three troops and two heroes along. `strong` makes them
// far stronger than anyone at the foot of a new ladder.
Json Town(bool strong) {
  const int hero = strong ? 20 : 1, star = strong ? 3 : 1;
  return Json::Parse(Format(R"({{
  "introStep": 25, "userLevel": 5, "playerName": "Mira", "iconId": 9,
  "itemStatusMap": {{"801": {{"itemId": 801, "level": 4}}, "806": {{"itemId": 806, "level": 3}}}},
  "heroStatusMap": {{"70001": {{"itemId": 70001, "level": {0}, "star": {1}}},
                    "70002": {{"itemId": 70002, "level": {0}, "star": {1}}}}},
  "gridMap": {{"10000994": 8063, "10050998": 8014, "10041000": 70001, "10031001": 70002,
              "10051000": {2}, "10061000": {2}, "10031000": {2}}}}})",
                            hero, star, strong ? 12633 : 12501));
}

class DuelJourneyTest : public LadderTest {
 protected:
  ~DuelJourneyTest() override {
    KY_PvpSpawnHeroManager::battleHeros.clear();
    frameTime().scale = 1;
  }

  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }
  static KY_PvpManager& arena() { return *KY_PvpManager::pvpInstance; }
  static KY_PvpEndUI& endCard() { return *KY_PvpBattleUI::instance->pvpEndtUI; }
  std::vector<Vec2> LandingPoints() {
    std::vector<Vec2> points;
    const Json answer = pilot->Execute("field");
    if (!answer.at("ok").boolean()) return points;
    for (const Json& point : answer.at("landing").array()) {
      if (point.at("at").isNull()) continue;
      const Json::Array& at = point.at("at").array();
      points.emplace_back(static_cast<float>(at[0].number()), static_cast<float>(at[1].number()));
    }
    return points;
  }
  // From the ladder, by its duel button, to the versus card.
  void ToTheDuel(bool strong) {
    Start({.profile = Town(strong)});
    Open();
    own = profile().mySimRanking;
    Play("tap DuelButton");
    Play("wait 1");
    ASSERT_TRUE(pilot->CanTap("FightButton")) << "the pre-battle screen, in the duel's mode";
    before = profile();
    DoubleTap("FightButton");
    ASSERT_TRUE(
        WaitUntil([] { return world().sceneName() == "qq_attack" && KY_PvpManager::pvpInstance; }, 15));
    EXPECT_EQ(KY_PvpSpawnHeroManager::battleHeros.size(), 5u) << "three troops, then two heroes";
    EXPECT_EQ(KY_PvpSpawnHeroManager::battleHeros.front().itemId, strong ? 1263 : 1250);
    EXPECT_EQ(KY_PvpSpawnHeroManager::battleHeros.back().itemId, 70002);
    ASSERT_TRUE(WaitUntil([&] { return pilot->Shows("VS"); }, 3)) << "the versus card";
    opponent = arena().enemyAI->enemyData;
    EXPECT_TRUE(pilot->Shows(opponent.name));
    EXPECT_TRUE(pilot->Shows("Mira"));
    EXPECT_FALSE(pilot->CanTap("ExitButton")) << "nobody gives up a duel";
  }

  // One card after another onto the landing points, for as long as `until` is false.
  void PlayCards(const std::function<bool()>& until, double seconds) {
    int card = 0, point = 0;
    for (double waited = 0; !until() && waited < seconds; waited += 0.5) {
      const std::vector<Vec2> points = LandingPoints();
      if (!points.empty() && pilot->CanTap(Format("Card{}", card % 5))) {
        Play(Format("tap Card{}", card++ % 5));
        const Vec2 at = points[static_cast<std::size_t>(point++) % points.size()];
        Play(Format("tap-at {} {}", at.x, at.y));
      }
      pilot->Wait(0.5);
    }
  }

  bool EndCardShown() { return pilot->CanTap("ClaimButton"); }

  // The end card's change of score, as it reads and as the ladder keeps it.
  void ExpectScoreMoved(bool win) {
    const int change = own.currentRank - opponent.currentRank + (win ? 15 : -15);
    EXPECT_TRUE(pilot->Shows(win ? Format("+{}", change) : Format("{:+}", change)));
    const int score = std::max(0, own.score + change);
    EXPECT_EQ(profile().mySimRanking.score, score);
    EXPECT_EQ(saved()->mySimRanking.score, score) << "saved as the card appears";
    Play("wait 3");
    EXPECT_TRUE(pilot->Shows(Format("{}", score))) << "the score counts up to the new one";
  }

  // Claim, twice as fast as a finger can: the wallet takes the coins, the ship the rest, once.
  void Claim(const std::array<int, 4>& expected) {
    const int coins = profile().userCoin;
    DoubleTap("ClaimButton");
    const auto worth = [](ItemType type) {
      int sum = 0;
      for (const auto& [key, count] : profile().templootMap) {
        const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(key);
        if (item.itemId == type) sum += count * ItemValues::CalItemValueByTypeAndLv(type, item.itemLv);
      }
      return sum;
    };
    EXPECT_EQ(worth(ItemType::Wood), expected[0]);
    EXPECT_EQ(worth(ItemType::Rock), expected[1]);
    EXPECT_EQ(worth(ItemType::Soul), expected[2]);
    EXPECT_EQ(profile().userCoin - coins, expected[3]);
    ASSERT_TRUE(WaitUntil([] { return world().sceneName() == "MainGame"; }, 5));
    ASSERT_TRUE(WaitUntil([] { return profile().templootMap.empty(); }, 10)) << "the ship unloads it all";
    Play("wait 1");
    EXPECT_THAT(home_board::Disagreements(*pilot), testing::IsEmpty());
  }

  static std::array<int, 4> Whole(const KY_PvpEndUI& card) {
    return {static_cast<int>(card.getWood), static_cast<int>(card.getRock), static_cast<int>(card.getSoul),
            static_cast<int>(card.getCoin)};
  }

  SimRankingClass own, opponent;
  UserProfile before;
};

TEST_F(DuelJourneyTest, AStrongPlayerWinsTheDuelByTouchAndTheLadderKeepsTheScore) {
  ToTheDuel(true);
  // While the versus card shows nothing lands, nor for a second after it.
  PlayCards([] { return false; }, 3.5);
  EXPECT_EQ(arena().allHeros.size(), 1u) << "the base alone";
  EXPECT_FALSE(arena().startBattle);
  ASSERT_TRUE(WaitUntil([] { return arena().startBattle; }, 2));
  EXPECT_FALSE(pilot->Shows("VS"));

  PlayCards([&] { return EndCardShown(); }, 170);
  ASSERT_TRUE(EndCardShown()) << "a base has fallen";
  EXPECT_GE(static_cast<int>(arena().allHeros.size()) - 1, 3) << "units landed by touch";
  EXPECT_TRUE(pilot->Shows("Victory!"));
  EXPECT_FALSE(KY_Finish::_instance) << "the duel ends on its own card";
  ExpectScoreMoved(true);
  const std::array<int, 4> amounts = Whole(endCard());
  Claim(amounts);

  // The ladder sorts with the new score, and a restart keeps it.
  const int score = profile().mySimRanking.score;
  Open();
  EXPECT_EQ(Pinned("Score/Value"), Format("{}", score));
  Close();
  Play("quit");
  pilot.reset();
  Start();
  EXPECT_EQ(profile().mySimRanking.score, score);
}

TEST_F(DuelJourneyTest, NoLandingPointHidesTheHitPointsOfThePlayersBase) {
  ToTheDuel(false);
  ASSERT_TRUE(WaitUntil([&] { return LandingPoints().size() == 3; }, 10));
  const Ref<QN_HPBar> bar = arena().myBuilding->hpBar;
  ASSERT_TRUE(bar);
  const Rect hp = ScreenRect(*bar->object().Find("Hp"));
  ASSERT_FALSE(hp.empty());
  for (const Ref<KY_SpawnPoint>& point : KY_BattleManager::instance->allSpawnPt) {
    const Rect overlap = hp.Intersection(ScreenRect(*point->object().Find("Marker/Idle")));
    EXPECT_FALSE(overlap.size().x > 0 && overlap.size().y > 0) << point->object().name;
  }
}

TEST_F(DuelJourneyTest, AnIdlePlayerLosesAndDoublesTheLittleThatALossBrings) {
  ToTheDuel(false);
  ASSERT_TRUE(WaitUntil([&] { return EndCardShown(); }, 180)) << "the opponent's units take the base";
  EXPECT_TRUE(pilot->Shows("Defeat"));
  EXPECT_LE(arena().myBuilding ? arena().myBuilding->currentHp() : 0, 0);
  ExpectScoreMoved(false);

  std::array<int, 4> doubled = Whole(endCard());
  for (int& amount : doubled) amount *= 2;
  DoubleTap("DoubleButton");
  EXPECT_FALSE(pilot->CanTap("DoubleButton"));
  Claim(doubled);
}

TEST_F(DuelJourneyTest, WhenTheTimeRunsOutTheBasesDecideAndTheScoreMovesOnceThroughARestart) {
  ToTheDuel(false);
  ASSERT_TRUE(WaitUntil([] { return arena().startBattle; }, 6));
  // The clock moved on to its last second, before either side has touched a base: a tie is the player's.
  arena().TimerBySec = static_cast<float>(arena().TimeLimitBySec) - 1;
  ASSERT_TRUE(WaitUntil([&] { return EndCardShown(); }, 10));
  EXPECT_TRUE(pilot->Shows("Victory!"));
  EXPECT_TRUE(pilot->Shows("0:00"));
  ExpectScoreMoved(true);
  Play("wait 5");
  EXPECT_FALSE(KY_Finish::_instance) << "the time-out ends the duel once, on its card";

  // Gone before a claim: the score stays as the card changed it, once.
  const int score = profile().mySimRanking.score;
  Play("quit");
  pilot.reset();
  Start();
  Play("wait 1");
  EXPECT_EQ(world().sceneName(), "MainGame");
  EXPECT_EQ(profile().mySimRanking.score, score);
  Open();
  EXPECT_EQ(Pinned("Score/Value"), Format("{}", score));
}

}  // namespace
