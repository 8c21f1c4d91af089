// The rewards of the season pass, the login calendar and the player's levels.
#pragma once

#include "data/tables/table.h"
#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"

using RewardAmounts = engine::OrderedMap<ItemType, int>;

struct BattlePassDetail {
  int tier = 0;
  PassType passType = PassType::None;
  int progress = 0;  // the count that completes the tier
  RewardAmounts normalReward;
  RewardAmounts goldReward;
};

struct RewardDetail {
  int tier = 0;      // the day or the level
  int progress = 0;  // a level's total experience
  RewardAmounts normalReward;
};

struct StaticRewardData {
  static constexpr int kTopLevel = 100;

  static const Table<BattlePassDetail>& GetCampaginRewardList() { return battlePassReward; }
  static const Table<RewardDetail>& GetDailyDetail() { return DailyReward; }
  // Both throw outside 1 to kTopLevel.
  static const RewardDetail& GetLevelUpDetail(int level) { return levelupReward.at(level); }
  static int GetLevelReqExp(int level) { return levelupProgress.at(level); }
  // The level that a total experience gives.
  static int checkExpToLv(int exp);

  static const Table<BattlePassDetail> battlePassReward;
  static const Table<RewardDetail> DailyReward;
  static const Table<RewardDetail> levelupReward;
  static const Table<int> levelupProgress;
};
