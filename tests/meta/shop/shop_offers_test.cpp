/*
 * Checks the shop's daily offers and the price of its troops. The shop keeps its state in numbered
 * counters, so a test fills them with old values, calls a renewal and reads them back. Renewals
 * roll at random; seeding the shared generator before each one makes the runs repeatable, and sets
 * gather the results over many seeds to show both what occurs and what never does.
 */
#include <set>

#include "data/tables/army_table.h"
#include "engine/core/random.h"
#include "meta/shop/master_shop.h"
#include "services/common_util.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using ShopOffersTest = ProfileTest;

int Counter(int id) { return CommonUtil::GetIntMap(id); }

struct Offer {
  int unit, level, payment, bought;
};

// The counters of the offers lie 10 ids apart, with n counted from 1, so the third offer adds 20
// to each first id.
Offer OfferOf(int n) {
  const int key = Counter(UserIntMapId::Shop_TroopId_1 + 10 * (n - 1));
  // The last digit of the key is the level and the rest is the unit: 12532 is unit 1253 at level
  // 2.
  return {key / 10, key % 10, Counter(UserIntMapId::Shop_TroopPay_1 + 10 * (n - 1)),
          Counter(UserIntMapId::Shop_TroopBuyed_1 + 10 * (n - 1))};
}

TEST_F(ShopOffersTest, TheTroopsOfTheDayAreThreeOfOursWithinTheLevelAndEachOfferHasItsOwnPayments) {
  const struct {
    int playerLevel;
    int highestUnlock;  // the level that the offers may go up to
  } cases[] = {{1, 2}, {2, 2}, {5, 5}, {18, 18}, {30, 30}};
  // A player at level 1 is already offered units that unlock at level 2; from 2 on the limit is
  // the player's own level.
  for (const auto& [playerLevel, highestUnlock] : cases) {
    SCOPED_TRACE(testing::Message() << "player level " << playerLevel);
    profile().userLevel = playerLevel;
    std::set<int> payments[3];
    std::set<int> levels;
    std::set<int> units;
    for (int seed = 1; seed <= 60; ++seed) {
      sharedRandom().Seed(seed);
      // Marks the offers as bought, so that the 0 expected below shows that the renewal cleared
      // them.
      for (int n = 1; n <= 3; ++n) CommonUtil::SetIntMap(UserIntMapId::Shop_TroopBuyed_1 + 10 * (n - 1), 1);
      KY_MasterShop::renew_Troop();
      const Offer offers[] = {OfferOf(1), OfferOf(2), OfferOf(3)};
      for (int n = 0; n < 3; ++n) {
        const Offer& offer = offers[n];
        // An ASSERT, because at() below throws for a unit that the table does not hold.
        ASSERT_TRUE(CommonUtil::CheckIfFriendlyUnit(offer.unit)) << offer.unit;
        EXPECT_LE(StaticArmyData::armyMap.at(offer.unit).unlockLv, highestUnlock) << offer.unit;
        EXPECT_EQ(offer.bought, 0) << "a new day's offer is still to be bought";
        levels.insert(offer.level);
        payments[n].insert(offer.payment);
        units.insert(offer.unit);
      }
      EXPECT_NE(offers[0].unit, offers[1].unit);
      EXPECT_NE(offers[2].unit, offers[0].unit);
      EXPECT_NE(offers[2].unit, offers[1].unit);
    }
    // Equality of the sets asks for both directions: each value turned up in some seed, and no
    // other did. Among the payments, 0 is a video and 2 is gems.
    EXPECT_EQ(levels, (std::set<int>{2, 3}));
    EXPECT_EQ(payments[0], (std::set<int>{0, 1})) << "never in gems";
    EXPECT_EQ(payments[1], (std::set<int>{1, 2})) << "never by video";
    EXPECT_EQ(payments[2], (std::set<int>{2})) << "always in gems";
    if (playerLevel >= 5) {
      EXPECT_GT(units.size(), 3u) << "the units vary from day to day";
    }
  }
}

// A tool has four counters in a row: bought, stock, level and payment. The first and third are
// filled beforehand, so the renewal must reset them.
TEST_F(ShopOffersTest, TheToolsOfTheDayHaveTheirFullStockAtTheFirstLevel) {
  const struct {
    int buy;
    int stock;
  } tools[] = {{UserIntMapId::Shop_Wood_Buy, 3},    {UserIntMapId::Shop_Stone_Buy, 3},
               {UserIntMapId::Shop_Harmmer_Buy, 1}, {UserIntMapId::Shop_Telescope_Buy, 1},
               {UserIntMapId::Shop_Key_Buy, 1},     {UserIntMapId::Shop_Scroll_Buy, 1}};
  std::set<int> payments;
  for (int seed = 1; seed <= 20; ++seed) {
    sharedRandom().Seed(seed);
    for (const auto& [buy, stock] : tools) {
      CommonUtil::SetIntMap(buy, stock);
      CommonUtil::SetIntMap(buy + 2, 4);
    }
    CommonUtil::SetIntMap(UserIntMapId::Shop_DailyGemAdsBuy, 2);
    CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy, 8);
    KY_MasterShop::RenewShop();
    for (const auto& [buy, stock] : tools) {
      SCOPED_TRACE(testing::Message() << "tool counter " << buy);
      EXPECT_EQ(Counter(buy), 0);
      EXPECT_EQ(Counter(buy + 1), stock);
      EXPECT_EQ(Counter(buy + 2), 1);
      payments.insert(Counter(buy + 3));
    }
    EXPECT_EQ(Counter(UserIntMapId::Shop_DailyGemAdsBuy), 0);
    EXPECT_EQ(Counter(UserIntMapId::Shop_5BoxAdsBuy), 0);
  }
  EXPECT_EQ(payments, (std::set<int>{0, 1, 2}));
}

// The whole key goes into the modulo, level digit included: 12532 leaves 22 after 417 times 30, so
// the wolf costs 15 + 22 = 37 gems or 222 coins. A video costs 0. A currency or unit that the shop
// does not know gets 999999 instead of an error.
TEST_F(ShopOffersTest, ATroopCostsFiveGemsForEachUnlockLevelAndItsKeyModuloThirtyOrSixTimesThatInCoins) {
  const struct {
    int key;
    ItemType currency;
    int price;
  } cases[] = {
      {12532, ItemType::Gem, 3 * 5 + 22},  // the wolf, unlocked at level 3
      {12532, ItemType::Coin, 6 * (3 * 5 + 22)},
      {12502, ItemType::Gem, 1 * 5 + 22},   // the rabbit warrior, at level 1
      {12683, ItemType::Gem, 18 * 5 + 23},  // the fire dragon, at level 18
      {12502, ItemType::None, 0},           // a video
      {12502, ItemType::Box, 999999},       // no currency
      {12992, ItemType::Gem, 999999},       // no such unit
  };
  for (const auto& [key, currency, price] : cases) {
    EXPECT_EQ(KY_MasterShop::getTroopsCost(key, currency), price) << key << " in " << currency;
  }
}

}  // namespace
