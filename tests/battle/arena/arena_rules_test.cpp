// The duel's rules that need no field: the ladder score that it changes, what cards cost, whom the player
// meets and what that opponent brings.
#include <set>

#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "engine/core/random.h"
#include "meta/ranking/sim_ladder.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::Each;
using testing::Field;
using testing::Ge;
using testing::Le;

using ArenaRulesTest = ProfileTest;

TEST_F(ArenaRulesTest, TheScoreMovesByTheRanksBetweenThePlayers) {
  struct Case {
    int own, enemy;
    bool win;
    int change;
  } const cases[] = {
      {30, 25, true, 20},    // a win against a stronger one gains more than the base
      {30, 25, false, -10},  // a loss against the same opponent
      {30, 40, true, 5},     // a win against a weaker one ten places below
      {30, 40, false, -25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KY_PvpEndUI::ScoreChange(c.own, c.enemy, c.win), c.change) << c.own << " v " << c.enemy;
  EXPECT_EQ(KY_PvpEndUI::NewScore(12, 20), 32);
  EXPECT_EQ(KY_PvpEndUI::NewScore(7, -10), 0) << "never below nothing";
  EXPECT_EQ(KY_PvpEndUI::NewScore(0, -25), 0);
}

TEST_F(ArenaRulesTest, WinningsLieWithinTheirRangesAndALossBringsLittle) {
  sharedRandom().Seed(3);
  std::set<float> woods;
  for (int duel = 0; duel < 200; ++duel) {
    const std::array<float, 4> win = KY_PvpEndUI::DrawAmounts(true);
    const std::array<float, 4> lose = KY_PvpEndUI::DrawAmounts(false);
    woods.insert(win[0]);
    for (std::size_t i = 0; i < 4; ++i) {
      const float low[] = {8, 5.5f, 4, 9.5f}, high[] = {20, 14.5f, 10, 24.5f};
      EXPECT_GE(win[i], low[i]);
      EXPECT_LE(win[i], high[i]);
      const std::set<float> losses[] = {{0, 2, 4}, {0, 1, 3}, {0, 1, 2}, {0, 2, 5}};
      EXPECT_TRUE(losses[i].contains(lose[i])) << i << ": " << lose[i];
    }
  }
  EXPECT_EQ(woods, (std::set<float>{8, 10, 12, 14, 16, 18, 20})) << "each k from 3 to 9 comes up";
}

TEST_F(ArenaRulesTest, CardsCostWaterAndCoolDownByLevelOrStars) {
  struct Case {
    int item, level, stars;
    int water, cooling;
  } const cases[] = {
      {1250, 1, 1, 2, 2},  {1250, 2, 1, 5, 4},   {1253, 3, 1, 7, 6},
      {1253, 4, 1, 10, 8}, {1262, 5, 1, 12, 10},  // more than the water ever holds
      {70001, 1, 1, 5, 2}, {70003, 1, 3, 5, 6},   // a hero cools down by its stars
  };
  for (const Case& c : cases) {
    ItemPair pair;
    pair.itemId = c.item;
    pair.itemLv = c.level;
    pair.heroStar = c.stars;
    EXPECT_EQ(KY_PvpSpawnHeroSlot::CalNeedWaterByPrefabId(pair), c.water) << c.item << " " << c.level;
    EXPECT_EQ(KY_PvpSpawnHeroSlot::CalNeedCDByPrefabId(pair), c.cooling) << c.item << " " << c.level;
  }
  EXPECT_GT(12, kMostWater) << "a troop of level 5 can never be played";
}

// A ladder of `size` entries, rank i + 1 at index i, with the player at `playerRank` under the name `name`.
std::vector<SimRankingClass> Ladder(int size, int playerRank, const std::string& name = "Mira") {
  std::vector<SimRankingClass> ladder(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    ladder[static_cast<std::size_t>(i)] = {
        .currentRank = i + 1, .name = Format("Sim {}", i + 1), .RefreshSec = 600};
  }
  SimRankingClass& player = ladder[static_cast<std::size_t>(playerRank - 1)];
  player.name = name;
  player.RefreshSec = SimLadder::kPlayerMark;
  return ladder;
}

std::set<int> RanksDrawn(const std::vector<SimRankingClass>& ladder, int ownRank,
                         const std::string& playerName = "Mira") {
  std::set<int> ranks;
  for (int draw = 0; draw < 400; ++draw) {
    const std::optional<std::size_t> index = KY_PvpAI::DrawOpponent(ladder, ownRank, playerName);
    if (!index) {
      ADD_FAILURE() << "nobody drawn";
      break;
    }
    ranks.insert(ladder[*index].currentRank);
  }
  return ranks;
}

std::set<int> Span(int from, int to) {
  std::set<int> ranks;
  for (int rank = from; rank <= to; ++rank) ranks.insert(rank);
  return ranks;
}

TEST_F(ArenaRulesTest, TheOpponentStandsNearThePlayerAndIsNeverThePlayersOwnEntry) {
  sharedRandom().Seed(11);
  EXPECT_EQ(RanksDrawn(Ladder(100, 1), 1), Span(2, 11));
  EXPECT_EQ(RanksDrawn(Ladder(100, 100), 100), Span(91, 99));
  std::set<int> around50 = Span(41, 60);
  around50.erase(50);
  EXPECT_EQ(RanksDrawn(Ladder(100, 50), 50), around50);

  // A player who took the name of a simulated one next to them meets neither that one nor themselves, also
  // before the ladder has taken up the new name.
  const std::vector<SimRankingClass> renamed = Ladder(100, 5, "Sim 4");
  EXPECT_EQ(RanksDrawn(renamed, 5, "Sim 4"), (std::set<int>{1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(RanksDrawn(Ladder(100, 5, "Mira"), 5, "Sim 4"),
            (std::set<int>{1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

  // A rank the ladder no longer reaches meets anyone else; a ladder of the player alone, nobody.
  EXPECT_EQ(RanksDrawn(Ladder(3, 3), 120), (std::set<int>{1, 2}));
  EXPECT_FALSE(KY_PvpAI::DrawOpponent(Ladder(1, 1), 1, "Mira"));
  EXPECT_FALSE(KY_PvpAI::DrawOpponent({}, 0, "Mira"));
}

int ShipAtStep(int step) { return SimLadder::GetBuilldingLvByStep(step).at(ItemType::Ship); }

int StepWithShip(int level) {
  for (int step = 0; step < 200; ++step) {
    if (ShipAtStep(step) == level) return step;
  }
  ADD_FAILURE() << "no step has a ship of level " << level;
  return 0;
}

TEST_F(ArenaRulesTest, TheOpponentsCardsFollowItsShipAndItsPower) {
  sharedRandom().Seed(5);
  const auto heroes = [](const std::vector<PvpSpawnDetail>& cards) {
    return std::ranges::count_if(cards,
                                 [](const PvpSpawnDetail& card) { return card.spawnPrefabId > 70000; });
  };

  // Without a ship: no hero and one troop.
  for (int draw = 0; draw < 20; ++draw) {
    const std::vector<PvpSpawnDetail> cards = KY_PvpAI::MakeCards({.step = StepWithShip(0), .power = 100});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(heroes(cards), 0);
  }

  // Power 1000 plays the troops of kind 1254 at levels 1 to 3, each priced as a card of its level.
  std::set<int> keys;
  for (int draw = 0; draw < 60; ++draw) {
    for (const PvpSpawnDetail& card : KY_PvpAI::MakeCards({.step = StepWithShip(8), .power = 1000})) {
      if (card.spawnPrefabId > 70000) {
        EXPECT_EQ(card.needWater, 5);
        EXPECT_EQ(card.needCD, 5);
        EXPECT_THAT(card.lv, testing::AllOf(Ge(1), Le(5)));
        EXPECT_THAT(card.star, testing::AllOf(Ge(1), Le(2)));
        continue;
      }
      keys.insert(card.spawnPrefabId);
      EXPECT_EQ(card.spawnPrefabId % 10, card.lv);
      EXPECT_EQ(card.needWater, static_cast<int>(2.5f * static_cast<float>(card.lv)));
      EXPECT_EQ(card.needCD, 2 * card.lv);
      EXPECT_EQ(card.countCD, static_cast<float>(card.needCD)) << "a new card still cools down";
    }
  }
  EXPECT_EQ(keys, (std::set<int>{12541, 12542, 12543}));

  // A ship of level 8 or more carries one to three heroes, all different, and one to five troops.
  std::set<std::size_t> heroCounts, troopCounts;
  for (int draw = 0; draw < 200; ++draw) {
    const std::vector<PvpSpawnDetail> cards = KY_PvpAI::MakeCards({.step = StepWithShip(8), .power = 1000});
    std::set<int> distinct;
    for (const PvpSpawnDetail& card : cards) {
      if (card.spawnPrefabId > 70000) distinct.insert(card.spawnPrefabId);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(heroes(cards)));
    heroCounts.insert(distinct.size());
    troopCounts.insert(cards.size() - distinct.size());
  }
  EXPECT_EQ(heroCounts, (std::set<std::size_t>{1, 2, 3}));
  EXPECT_EQ(troopCounts, (std::set<std::size_t>{1, 2, 3, 4, 5}));
}

}  // namespace
