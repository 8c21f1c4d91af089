/*
 * Checks the adviser's tasks from the draw that makes one to the progress that fills it. MakeTask
 * is given its draws by hand, so the edges between difficulties can be hit exactly, while DrawTask
 * runs on a seeded generator to show which results come up at all. Reward turns a task's kind and
 * level into goods. The last test sends progress through the game's signal and reads the result
 * from the profile, so a listener has to be registered before the signal is emitted.
 */
#include "meta/adviser/adviser.h"

#include <climits>
#include <set>

#include "services/game_signals.h"
#include "support/profile_test.h"

namespace {

using namespace engine;

// The requirement is a base times a factor of the objective. At castle level 10 the difficulty
// starts from 400 in place of 40, so a draw of 199 gives 599, base 2 and 100 coins, while 200
// gives 600, base 3 and 150 coins.
TEST(AdviserTaskTest, TheDrawsMakeTheTaskAndEachCastleLevelMakesItHarder) {
  const struct {
    int levelDraw, kindDraw, objectiveDraw, difficultyDraw, castle;
    AdviserTask task;
  } cases[] = {
      // Difficulty 40 + the draw at castle level 1: below 400 base 1, below 600 base 2, below 850 base 3.
      {0, 1, PassType::KillEnemy, 0, 1, {PassType::KillEnemy, 5, 1, 1}},
      {899, 6, PassType::KillCastle, 359, 1, {PassType::KillCastle, 1, 6, 1}},
      {900, 3, PassType::LootCoin, 360, 1, {PassType::LootCoin, 100, 3, 5}},
      {999, 4, PassType::MergeItem, 559, 1, {PassType::MergeItem, 20, 4, 5}},
      {0, 5, PassType::LootWood, 560, 1, {PassType::LootWood, 60, 5, 1}},
      {0, 2, PassType::KillEnemy, 809, 1, {PassType::KillEnemy, 15, 2, 1}},
      {0, 2, PassType::KillCastle, 810, 1, {PassType::KillCastle, 4, 2, 1}},
      // Castle level 10 adds 400: base 1 no longer occurs.
      {0, 1, PassType::LootCoin, 0, 10, {PassType::LootCoin, 100, 1, 1}},
      {0, 1, PassType::LootCoin, 199, 10, {PassType::LootCoin, 100, 1, 1}},
      {0, 1, PassType::LootCoin, 200, 10, {PassType::LootCoin, 150, 1, 1}},
      {0, 1, PassType::MergeItem, 449, 10, {PassType::MergeItem, 30, 1, 1}},
      {0, 1, PassType::MergeItem, 450, 10, {PassType::MergeItem, 40, 1, 1}},
      {0, 1, PassType::LootWood, 999, 10, {PassType::LootWood, 80, 1, 1}},
  };
  for (const auto& c : cases) {
    const AdviserTask made =
        KY_Adviser::MakeTask(c.levelDraw, c.kindDraw, c.objectiveDraw, c.difficultyDraw, c.castle);
    EXPECT_EQ(made, c.task) << c.objectiveDraw << " drawn " << c.difficultyDraw << " at castle " << c.castle
                            << ": " << made.objective << " " << made.require << " " << made.reward << " "
                            << made.rewardLv;
  }
}

TEST(AdviserTaskTest, DrawsGiveEveryObjectiveButMergingTroopsAndEveryRewardKind) {
  // The fixed seed makes each run draw the same tasks, so a rare result cannot be missed by chance
  // in one run and found in another.
  Random random(7);
  std::set<int> objectives, kinds, levels, bases;
  for (int draw = 0; draw < 3000; ++draw) {
    const AdviserTask task = KY_Adviser::DrawTask(random, 1);
    objectives.insert(task.objective);
    kinds.insert(task.reward);
    levels.insert(task.rewardLv);
    const int factor = task.objective == PassType::KillEnemy    ? 5
                       : task.objective == PassType::KillCastle ? 1
                       : task.objective == PassType::LootCoin   ? 50
                       : task.objective == PassType::MergeItem  ? 10
                                                                : 20;
    // Dividing by the factor gives the base back: 15 enemies are base 3. The division drops a
    // remainder, so the next check makes sure that there was none.
    bases.insert(task.require / factor);
    EXPECT_EQ(task.require % factor, 0) << task.objective << " " << task.require;
  }
  EXPECT_EQ(objectives, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(levels, (std::set<int>{1, 5}));
  // Base 4 can come up even at castle level 1, since a difficulty draw of 810 or more reaches 850.
  EXPECT_EQ(bases, (std::set<int>{1, 2, 3, 4}));
}

// Kinds 4 to 6 pay two of the first three goods together. Kind 5 at level 5 gives 20 x 5 coins and
// 3 x 5 boxes.
TEST(AdviserTaskTest, EachRewardKindPaysItsGoodsTimesTheLevelInOrder) {
  using Goods = std::vector<std::pair<int, int>>;
  const struct {
    int kind, level;
    Goods goods;
  } cases[] = {
      {1, 1, {{ItemType::Coin, 20}}},
      {2, 1, {{ItemType::Gem, 2}}},
      {3, 1, {{ItemType::Box, 3}}},
      {4, 1, {{ItemType::Coin, 20}, {ItemType::Gem, 2}}},
      {5, 5, {{ItemType::Coin, 100}, {ItemType::Box, 15}}},
      {6, 5, {{ItemType::Gem, 10}, {ItemType::Box, 15}}},
      {4, 0, {{ItemType::Coin, 20}, {ItemType::Gem, 2}}},  // a level of nothing pays as level 1
      {0, 5, {}},
  };
  for (const auto& c : cases) {
    const OrderedMap<int, int> reward = KY_Adviser::Reward(c.kind, c.level);
    // Compared as a list of pairs, so the order of the goods counts as well as their amounts.
    EXPECT_EQ(Goods(reward.begin(), reward.end()), c.goods) << c.kind << " at " << c.level;
  }
}

using AdviserProgressTest = ProfileTest;

TEST_F(AdviserProgressTest, OnlyTheTasksOwnObjectiveCountsAndNeverBelowNothing) {
  KY_Adviser::ListenForProgress();
  // Registering again must not count progress twice: a second listener would turn 35 and 50 into
  // 135, where 85 is expected.
  KY_Adviser::ListenForProgress();
  const struct {
    PassType task;
    int from;
    PassType reported;
    int value;
    int after;
  } cases[] = {
      {PassType::None, 0, PassType::LootCoin, 50, 0},
      {PassType::LootCoin, 35, PassType::LootCoin, 50, 85},
      {PassType::LootCoin, 35, PassType::LootCoin, -5, 35},
      {PassType::LootCoin, 35, PassType::LootCoin, INT_MAX, INT_MAX},
      {PassType::LootCoin, 35, PassType::MergeItem, 1, 35},
      {PassType::MergeItem, 9, PassType::MergeTroop, 1, 9},
      {PassType::MergeItem, 9, PassType::MergeItem, 1, 10},
      {PassType::KillEnemy, 0, PassType::KillEnemy, 1, 1},
      {PassType::KillCastle, 0, PassType::KillEnemy, 1, 0},
      {PassType::KillCastle, 0, PassType::KillCastle, 1, 1},
      {PassType::LootWood, 20, PassType::LootWood, 7, 27},
  };
  for (const auto& c : cases) {
    profile().currentTaskId = c.task;
    profile().currentTaskRequire = 10;
    profile().currentTaskProgress = c.from;
    gameSignals().objectiveProgressed.Emit(c.reported, c.value);
    // Progress runs on past the requirement of 10, as 85 shows, and stops at INT_MAX where the sum
    // would overflow. A negative report leaves it as it was.
    EXPECT_EQ(profile().currentTaskProgress, c.after) << c.task << " told " << c.reported << " " << c.value;
    // Reaching the requirement does not end the task or replace it; it stays the current one.
    EXPECT_EQ(profile().currentTaskId, c.task);
  }
}

}  // namespace
