/*
 * Fills the reward tables and converts a player's total experience into a level. Small helpers
 * shape the rows, and the higher levels come from a formula rather than from written rows. The
 * experience thresholds are copied out of the level rows, so both always agree, but this requires
 * the level table to be defined above the thresholds.
 */
#include "data/tables/reward_table.h"

using enum ItemType;

namespace {

// Both tracks give the same.
BattlePassDetail Tier(int tier, PassType objective, int count, ItemType item, int amount) {
  return {tier, objective, count, {{item, amount}}, {{item, amount}}};
}

// The 0 is the progress field, which has no use for a day of the calendar.
RewardDetail Day(int day, ItemType item, int amount) { return {day, 0, {{item, amount}}}; }

RewardDetail Level(int level, int exp, int coins, int gems) {
  return {level, exp, {{Coin, coins}, {Gem, gems}}};
}

}  // namespace

// clang-format off
const Table<BattlePassDetail> StaticRewardData::battlePassReward = KeyedBy(&BattlePassDetail::tier, {
  Tier( 1, PassType::KillEnemy,     3, Box,          3),
  Tier( 2, PassType::KillCastle,    2, Coin,        10),
  Tier( 3, PassType::LootCoin,     50, Wood,        10),
  Tier( 4, PassType::MergeItem,    40, Scroll,       1),
  Tier( 5, PassType::LootWood,     50, Villager,     1),
  Tier( 6, PassType::MergeTroop,   20, Hammer,       1),
  Tier( 7, PassType::KillEnemy,    15, Coin,        20),
  Tier( 8, PassType::KillCastle,    5, Telescope,    1),
  Tier( 9, PassType::LootCoin,    200, Wood,        10),
  Tier(10, PassType::MergeItem,    80, Gem,          1),
  Tier(11, PassType::LootWood,    100, Soul,         5),
  Tier(12, PassType::KillEnemy,    40, TreasureKey,  1),
  Tier(13, PassType::KillCastle,   12, Villager,     1),
  Tier(14, PassType::LootCoin,    400, Scroll,       1),
  Tier(15, PassType::MergeItem,   140, Rock,        20),
  Tier(16, PassType::LootWood,    300, Coin,        30),
  Tier(17, PassType::MergeTroop,  120, Hammer,       1),
  Tier(18, PassType::KillEnemy,    80, Soul,         5),
  Tier(19, PassType::KillCastle,   18, Wood,        20),
  Tier(20, PassType::LootCoin,    750, Gem,          2),
  Tier(21, PassType::MergeItem,   200, Coin,        40),
  Tier(22, PassType::LootWood,    500, Rock,        15),
  Tier(23, PassType::MergeTroop,  120, TreasureKey,  1),
  Tier(24, PassType::KillEnemy,   150, Soul,         8),
  Tier(25, PassType::KillCastle,   25, Villager,     1),
  Tier(26, PassType::LootCoin,   1200, Hammer,       1),
  Tier(27, PassType::MergeItem,   300, Coin,        50),
  Tier(28, PassType::LootWood,    800, Telescope,    1),
  Tier(29, PassType::MergeTroop,  180, Rock,        20),
  Tier(30, PassType::KillEnemy,   200, Gem,          3),
});

const Table<RewardDetail> StaticRewardData::DailyReward = KeyedBy(&RewardDetail::tier, {
  Day( 1, Coin,      30),
  Day( 2, Wood,      20),
  Day( 3, Box,        5),
  Day( 4, Villager,   1),
  Day( 5, Soul,       5),
  Day( 6, Coin,      50),
  Day( 7, Gem,        1),
  Day( 8, Wood,      25),
  Day( 9, Coin,      50),
  Day(10, Rock,      10),
  Day(11, Box,        5),
  Day(12, Villager,   1),
  Day(13, Soul,      10),
  Day(14, Gem,        2),
  Day(15, Wood,      30),
  Day(16, Box,        5),
  Day(17, Rock,      20),
  Day(18, Coin,      60),
  Day(19, Villager,   1),
  Day(20, Soul,       6),
  Day(21, Gem,        3),
  Day(22, Coin,      70),
  Day(23, Box,        5),
  Day(24, Wood,      35),
  Day(25, Coin,      80),
  Day(26, Rock,      25),
  Day(27, Box,        5),
  Day(28, Wood,      50),
  Day(29, Coin,     100),
  Day(30, Gem,        4),
});

// Levels 1 to 8 are written out and the rest up to kTopLevel are computed. Level 1 needs no
// experience and gives nothing.
const Table<RewardDetail> StaticRewardData::levelupReward = [] {
  Table<RewardDetail> levels = KeyedBy(&RewardDetail::tier, {
    RewardDetail{.tier = 1},
    Level(2,  30,  50, 10),
    Level(3,  80,  80, 10),
    Level(4, 150, 100, 10),
    Level(5, 250, 120, 10),
    Level(6, 380, 150, 10),
    Level(7, 530, 180, 10),
    Level(8, 680, 200, 10),
  });
  // clang-format on
  for (int level = 9; level <= kTopLevel; ++level) {
    // Continues the written rows in steps of 150 from level 7's 530: level 8 has 680, level 9 gets
    // 830 and level 100 gets 14480. The coins rise from 250 to 300 after level 22.
    levels[level] = Level(level, 530 + 150 * (level - 7), level <= 22 ? 250 : 300, 10);
  }
  // These levels keep their experience threshold but give no coins or gems. This must follow the
  // loop, which assigns whole rows and would put the rewards back.
  for (const int level : {23, 45, 67, 89}) levels[level].normalReward.clear();
  return levels;
}();

const Table<int> StaticRewardData::levelupProgress = [] {
  Table<int> needs;
  for (const auto& [level, row] : levelupReward) needs[level] = row.progress;
  return needs;
}();

// Walks up the thresholds and keeps the last one that `exp` meets. With 100 it passes level 3
// (80), stops at level 4 (150) and returns 3; exactly 80 also gives 3. A negative total stays at
// level 1, and anything from 14480 up gives level 100.
int StaticRewardData::checkExpToLv(int exp) {
  int reached = 1;
  for (const auto& [level, need] : levelupProgress) {
    // Stopping at the first unmet threshold is right only while the needs rise with the level, so
    // a changed row must keep that order.
    if (need > exp) break;
    reached = level;
  }
  return reached;
}
