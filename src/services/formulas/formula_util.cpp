/*
 * Turns building and hero levels into figures such as power, upgrade costs, box limits and open
 * slots. Collection at the farm and the lumber mill runs on a stamp:
 * CalBuildingFarmCollectTotalSec measures the seconds since it, CalGetBuildingCollectItem counts
 * the whole hours among them, and CalBuildingNextCollectItemTimeLeft gives the remainder. The
 * first of these writes the stamp when there is none, so even a query may change the profile.
 */
#include "services/formulas/formula_util.h"

#include "data/save/save_data_manager.h"
#include "engine/core/random.h"
#include "services/clock/game_clock.h"
#include "services/counter_hud.h"
#include "services/formulas/battle_stats.h"
#include "services/wallet/wallet.h"

using namespace engine;

namespace {

constexpr int kFirstRaidMap = 100001;

// `fewest` slots, and one more at each of the levels.
int Slots(int level, int fewest, std::initializer_list<int> levels) {
  // With 2 as the fewest and {3, 5} as the levels, level 4 gives 3 slots.
  return fewest +
         static_cast<int>(std::ranges::count_if(levels, [level](int opens) { return level >= opens; }));
}

KY_CountItem StampOf(ItemType building) {
  if (building == ItemType::Farm) return KY_CountItem::Building_Farm_CollectCoin;
  if (building == ItemType::Lumber) return KY_CountItem::Building_Lumber_CollectCoin;
  return KY_CountItem::None;
}

}  // namespace

int FormulaUtil::CalculatePower(int castleLv, int pierLv, int farmLv, int shipLv, int barrackLv,
                                int magicLv) {
  return castleLv * 100 + pierLv * 40 + farmLv * 30 + (shipLv + barrackLv) * 60 + magicLv * 50;
}

int FormulaUtil::CalculateMyPower() {
  const auto level = UserProfile::GetBuildingLevel;
  return CalculatePower(level(ItemType::Castle), level(ItemType::Pier), level(ItemType::Farm),
                        level(ItemType::Ship), level(ItemType::Barrack), level(ItemType::MagicTower));
}

int FormulaUtil::GetBattleMapListByUserLevel(int level) {
  // Three maps for each of the first eight levels, then six hard ones.
  const int stage = std::clamp(level, 1, 9);
  // Level 2 starts at 100004; level 9 and everything above it start at 100025.
  return kFirstRaidMap + 3 * (stage - 1) + sharedRandom().Range(0, stage == 9 ? 6 : 3);
}

int FormulaUtil::CalBuildingFarmCollectTotalSec(ItemType building) {
  const KY_CountItem stamp = StampOf(building);
  const Ticks now = QN_TimeUtils::GetTimeNow();
  if (!SaveDataManager::GetProfile().userCountDown.contains(stamp)) {
    // The head start makes the first hour's yield ready at once.
    Wallet::SetCountDownValue(stamp, now - kTicksPerHour);
  }
  const Ticks seconds = Wallet::GetCountDownTimeGone(stamp, now) / kTicksPerSecond;
  return static_cast<int>(std::min<Ticks>(seconds, std::numeric_limits<int>::max()));
}

int FormulaUtil::CalGetBuildingCollectItem(ItemType building) {
  if (StampOf(building) == KY_CountItem::None) return 0;
  const int level = UserProfile::GetBuildingLevel(building);
  const GameBuilding& row = StaticBuildingData::buildingMap.at(building);
  const int hours = CalBuildingFarmCollectTotalSec(building) / BuildingItemHowManySecGetOne(building);
  const int perHour = building == ItemType::Farm
                          ? BattleUitls::CalBuildingFarmCollectCoinPerHour(level, row)
                          : BattleUitls::CalBuildingLumberCollectWoodPerHour(level, row);
  // 7199 seconds are still one hour, so a farm has 30 coins ready if its maximum allows. The
  // lumber mill's capacity is the same formula, hence the one call for both.
  return std::min(perHour * hours, BattleUitls::CalBuildingFarmCollectCoinMax(level, row));
}

int FormulaUtil::CalBuildingNextCollectItemTimeLeft(ItemType building) {
  return CalBuildingFarmCollectTotalSec(building) % BuildingItemHowManySecGetOne(building);
}

int FormulaUtil::MaxHeroLevel(RarityType rarity) {
  if (rarity == RarityType::Legendary) return 50;
  return rarity == RarityType::Epic ? 40 : 30;
}

// The cheap price ends once the profile holds two heroes; level 1 then costs 30.
int FormulaUtil::CalculateHeroReqExp(int currentLevel) {
  // The very first upgrade is cheap, so that the tutorial can afford it.
  if (currentLevel == 1 && SaveDataManager::GetProfile().heroStatusMap.size() < 2) return 7;
  return currentLevel * 30;
}

int FormulaUtil::GetMaxNormalBox() { return CalMaxNormalBox(UserProfile::GetBuildingLevel(ItemType::Pier)); }

int FormulaUtil::CalMaxNormalBox(int pierLevel) { return std::min(20 + 5 * pierLevel, 40); }

float FormulaUtil::GetNormalBoxTime() { return CounterHud::speedUpDropBox ? 30 : 300; }

int FormulaUtil::GetSoulFromTroops(int itemKey, int level) {
  // Compares values of ItemType, so a type inserted inside either range gains souls.
  const bool hasSoul = (itemKey >= ItemType::Warrior && itemKey <= ItemType::Guard) ||
                       (itemKey >= ItemType::RabbitWarrior && itemKey <= ItemType::WoodenTarget);
  // Levels 1 and 2 both give 1 soul, level 5 gives 4.
  return hasSoul ? std::max(level - 1, 1) : 0;
}

int FormulaUtil::GetUnlockedHeroSlotForFort(int fortLevel) { return Slots(fortLevel, 2, {3, 5}); }

int FormulaUtil::GetUnlockedArmySlotForFort(int fortLevel) { return Slots(fortLevel, 3, {2, 4, 6}); }

// The levels mirror GetUnlockHeroRequirement, which names 3, 5 and 7 for slots 1 to 3, and have to
// change together with it.
int FormulaUtil::GetUnlockedHeroSlot(int shipLevel) { return Slots(shipLevel, 1, {3, 5, 7}); }

// GetUnlockAmryRequirement repeats these levels for slots 2 to 5.
int FormulaUtil::GetUnlockArmySlot(int shipLevel) { return Slots(shipLevel, 2, {2, 4, 6, 8}); }
