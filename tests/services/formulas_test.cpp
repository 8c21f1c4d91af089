/*
 * Pins down the numbers of the game's rules: slots, raid maps, production, prices, experience and
 * battle figures. Most tests set levels or time stamps in the profile and then call the formulas,
 * which read them from there. Expected values are written out as tables, so a change to the
 * balance of the game has to be made here too.
 */
#include <set>

#include "engine/core/frame_time.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/formulas/formula_util.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using FormulasTest = ProfileTest;

// The results for 0 to 9, as digits.
std::string Digits(int (*formula)(int)) {
  std::string digits;
  // Each result must be a single digit, or it would shift the places of those after it; the place
  // in the string is the argument.
  for (int value = 0; value <= 9; ++value) digits += std::to_string(formula(value));
  return digits;
}

TEST_F(FormulasTest, SlotsOpenWithTheirBuildings) {
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockedHeroSlotForFort), "2223344444");
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockedArmySlotForFort), "3344556666");
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockedHeroSlot), "1112233444");
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockArmySlot), "2233445566");
  // The argument is the number of slots already open and the result the level that opens the next:
  // for 2 it is 5, the very level at which GetUnlockedHeroSlot goes from 2 to 3. Numbers without
  // an entry give 7 here and 5 for the army.
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockHeroRequirement), "7357777777");
  EXPECT_EQ(Digits(FormulaUtil::GetUnlockAmryRequirement), "5524685555");
}

TEST_F(FormulasTest, RaidMapsAreDrawnFromThePlayersStage) {
  for (const auto& [level, first, last] :
       {std::tuple{-3, 100001, 100003}, {8, 100022, 100024}, {70, 100025, 100030}}) {
    std::set<int> drawn;
    // With 200 even draws from at most six maps, missing one is practically impossible, so the set
    // shows the whole range and any gap in it.
    for (int i = 0; i < 200; ++i) drawn.insert(FormulaUtil::GetBattleMapListByUserLevel(level));
    EXPECT_EQ(*drawn.begin(), first);
    EXPECT_EQ(*drawn.rbegin(), last);
    EXPECT_EQ(std::ssize(drawn), last - first + 1);
  }
}

TEST_F(FormulasTest, BuildingsProduceByTheWholeHourUpToTheirCapacityAndNeverBackwards) {
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Farm, 1);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Lumber, 3);
  const auto ready = [](double afterSeconds) {
    frameTime().Skip(afterSeconds);
    return std::pair(FormulaUtil::CalGetBuildingCollectItem(ItemType::Farm),
                     FormulaUtil::CalGetBuildingCollectItem(ItemType::Lumber));
  };
  EXPECT_EQ(ready(0), std::pair(30, 14));
  EXPECT_EQ(ready(59 * 60), std::pair(30, 14));
  EXPECT_EQ(FormulaUtil::CalBuildingNextCollectItemTimeLeft(ItemType::Farm), 59 * 60);
  // The skips add up: 59 minutes and this one make a full hour, which brings 10 for the farm and
  // 14 for the lumber.
  EXPECT_EQ(ready(60), std::pair(40, 28));
  EXPECT_EQ(ready(-9000), std::pair(0, 0));
  EXPECT_EQ(FormulaUtil::CalBuildingNextCollectItemTimeLeft(ItemType::Farm), 0);
  // This is more seconds than a 32-bit int can hold, and both buildings stop at their capacity, 40
  // and 50.
  EXPECT_EQ(ready(3e9), std::pair(40, 50));
}

TEST_F(FormulasTest, AbsurdSavedLevelsAndStampsGiveNoNegativeFigures) {
  // Subtracting the lowest stamp from the present would overflow, and the highest lies in the
  // future. The figures must keep their lower bounds all the same.
  for (const auto& [level, stamp] : {std::pair{INT_MAX, INT64_MIN}, {-100, INT64_MIN}, {1, INT64_MAX}}) {
    SCOPED_TRACE(level);
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Lumber, level);
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Pier, level);
    profile().userCountDown[KY_CountItem::Building_Lumber_CollectCoin] = stamp;
    EXPECT_GE(CommonUtil::GetCountDownTimeGone(KY_CountItem::Building_Lumber_CollectCoin, kUnixEpoch), 0);
    EXPECT_GE(FormulaUtil::CalGetBuildingCollectItem(ItemType::Lumber), 0);
    EXPECT_GE(FormulaUtil::GetMaxNormalBox(), 20);
    EXPECT_GE(FormulaUtil::CalculateMyPower(), 100);
  }
}

TEST_F(FormulasTest, FiguresRoundHalvesToEvenAndHitPointsAreCutToTens) {
  const GameBuilding building{.hp = 200, .attack = 10};
  EXPECT_THAT(
      (std::array{BattleUitls::CalHpBuilding(1, building), BattleUitls::CalHpBuilding(3, building),
                  BattleUitls::CalHpBuilding(4, building), BattleUitls::CalAttackBuilding(3, building)}),
      ElementsAre(200, 280, 300, 14));
  EXPECT_EQ(BattleUitls::CalLootCoin(ItemType::Castle, 3), 16);
  EXPECT_EQ(BattleUitls::CalLootCoin(ItemType::Farm, 2), 6);
  EXPECT_EQ(BattleUitls::CalLootCoin(ItemType::Ship, 2), 1);
  // Rounding can make a small shortage free: two of 1003 cost no gems, three cost one.
  for (const auto& [item, level, missing, gems] :
       {std::tuple{1003, 1, 2, 0}, {1003, 1, 3, 1}, {1005, 1, 15, 4}, {1201, 2, 10, 120}, {1400, 0, 0, 6}}) {
    EXPECT_EQ(CommonUtil::BuyItemNeedGem(ItemPair(item, level), missing), gems) << item << " x " << missing;
  }
}

TEST_F(FormulasTest, StarExperienceCountsFromTheLastStarReached) {
  // 20 leaves 3, so the last star came at 17. After the final star the count just goes on growing.
  for (const auto& [exp, withinStar] : {std::pair{1, 1}, {20, 3}, {159, 0}, {9999, 9839}}) {
    EXPECT_EQ(FormulaUtil::CalHeroCurrentExp(exp), withinStar) << exp;
  }
}

TEST_F(FormulasTest, OnlyALoneHeroGetsTheCheapFirstUpgrade) {
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::ArcherFox, 1);
  // The argument is the same both times; the second hero alone lifts the cost from 7 to 30.
  EXPECT_EQ(FormulaUtil::CalculateHeroReqExp(1), 7);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::FireBear, 1);
  EXPECT_EQ(FormulaUtil::CalculateHeroReqExp(1), 30);
}

}  // namespace
