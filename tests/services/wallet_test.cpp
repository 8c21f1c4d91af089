/*
 * Checks what CommonUtil does to the player's profile when something is granted: balances, the
 * loot that waits on the ship, experience and countdowns. The tests act on the fixture's profile
 * and listen to the game's signals to see what is announced.
 */
#include "data/tables/reward_table.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;
using WalletTest = ProfileTest;

TEST_F(WalletTest, BalancesStopAtBothEndsAndOnlyGainedCoinsCountAsLoot) {
  std::vector<int> looted;
  gameSignals().objectiveProgressed.Add([&](PassType type, int amount) {
    if (type == PassType::LootCoin) looted.push_back(amount);
  });
  const std::pair<ItemType, int*> balances[] = {
      {ItemType::Star, &profile().userExp},        {ItemType::Box, &profile().normalBox},
      {ItemType::Coin, &profile().userCoin},       {ItemType::Gem, &profile().userGem},
      {ItemType::SilverBox, &profile().silverBox}, {ItemType::GoldBox, &profile().goldBox}};
  for (const auto& [type, balance] : balances) {
    // The lowest int empties the balance to 0 rather than below it, so the next 20 give exactly
    // 20. Adding INT_MAX to that would overflow and stops at INT_MAX instead.
    CommonUtil::AddItem(type, INT_MIN);
    CommonUtil::AddItem(type, 20);
    EXPECT_EQ(*balance, 20) << type;
    CommonUtil::AddItem(type, INT_MAX);
    EXPECT_EQ(*balance, INT_MAX) << type;
  }
  EXPECT_THAT(looted, ElementsAre(20, INT_MAX));
  EXPECT_TRUE(profile().templootMap.empty());
}

TEST_F(WalletTest, OtherGrantsWaitOnTheShipWithResourcesSplitByLevel) {
  CommonUtil::AddItem(ItemType::Wood, 20);
  CommonUtil::AddItem(ItemType::Soul, 511);
  CommonUtil::AddItem(12011, 3);
  CommonUtil::AddItem(ItemType::Warrior, 2);
  EXPECT_THAT(profile().templootMap,
              ElementsAre(Pair(10034, 1), Pair(10032, 1), Pair(10031, 2), Pair(10068, 2), Pair(10061, 1),
                          Pair(12011, 3), Pair(1201, 2)));
}

TEST_F(WalletTest, TheLevelJumpsToWhatIsReachedButWaitsForAnOpenPopup) {
  std::vector<int> reached;
  gameSignals().levelReached.Add([&](int level) {
    reached.push_back(level);
    gameSignals().levelUpPopup = CreateObject("Popup");
  });
  CommonUtil::AddExp(StaticRewardData::GetLevelReqExp(4), false);
  EXPECT_EQ(profile().userLevel, 1);
  CommonUtil::checkNextLv();
  const int first = profile().userLevel;
  EXPECT_GE(first, 4);
  // This call asks for the level check itself, but the popup made by the handler is still there,
  // so the level waits. The later check goes straight to 100 and announces no level between.
  CommonUtil::AddExp(INT_MAX, true);
  EXPECT_EQ(profile().userLevel, first);
  Destroy(gameSignals().levelUpPopup);
  Frames();
  CommonUtil::checkNextLv();
  EXPECT_THAT(reached, ElementsAre(first, 100));
}

TEST_F(WalletTest, OnlyAskingForTheTimeGoneCreatesAnEntry) {
  const UserProfile before = profile();
  EXPECT_EQ(CommonUtil::GetIntMap(77), 0);
  EXPECT_EQ(CommonUtil::GetCountDownTime(77), 0);
  EXPECT_TRUE(profile() == before);
  // Unlike the two reads above, this one stores a countdown for the key.
  EXPECT_EQ(CommonUtil::GetCountDownTimeGone(77, 500), 500);
  EXPECT_TRUE(profile().userCountDown.contains(77));
}

}  // namespace
