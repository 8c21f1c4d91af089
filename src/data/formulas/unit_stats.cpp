/*
 * Computes a stat in stages: the base grows by level and star, is cut to whole tens, and is then
 * multiplied by the hero's equipment factor where a status is given. Hit points, attack and armor
 * share the growth step, while armor takes no equipment. The attack spread builds on the finished
 * attack figure. Nothing is kept between calls, so a result depends just on the arguments and the
 * item table.
 */
#include "data/formulas/unit_stats.h"

#include "data/tables/equipment_table.h"
#include "engine/core/math.h"

using namespace engine;

namespace {

constexpr float kStarFactor = 1.2f;

// In whole tens.
int Grown(float base, float growPercent, int level, int star) {
  // The first level has exponent 0 and so a factor of 1: growth starts at level 2.
  const float byLevel = UnitStats::Power(1 + growPercent / 100, std::max(1, level) - 1);
  // Rounding to a whole number comes before the cut to tens, so 139.6 gives 140 and not 130. With
  // base 100, 10 percent growth, level 3 and star 1: 100 * 1.21 * 1.2 = 145.2, then 145, then 140.
  return RoundToInt(base * byLevel * UnitStats::Power(kStarFactor, star)) / 10 * 10;
}

// Works on the value already cut to tens, so an equipped stat need not be a multiple of ten: 140
// with a 5 percent item gives 147.
int Equipped(int value, const GameItemStatus* heroStatus, HeroItemAbility ability) {
  return heroStatus ? RoundToInt(UnitStats::GetHeroItemBuff(*heroStatus, ability) * value) : value;
}

}  // namespace

int UnitStats::CalHpArmy(int level, int star, const GameArmy& army, const GameItemStatus* heroStatus) {
  return Equipped(Grown(army.hp, army.hpGrow, level, star), heroStatus, HeroItemAbility::Hp);
}

int UnitStats::CalAttackArmy(int level, int star, const GameArmy& army, const GameItemStatus* heroStatus) {
  return Equipped(Grown(army.attack, army.attackGrow, level, star), heroStatus, HeroItemAbility::Attack);
}

int UnitStats::CalArmorArmy(int level, int star, const GameArmy& army) {
  return Grown(army.armor, army.armorGrow, level, star);
}

float UnitStats::CalAttackSpeed(const GameItemStatus* heroStatus) {
  return heroStatus ? GetHeroItemBuff(*heroStatus, HeroItemAbility::AttackSpeed) : 1;
}

// With attackVar 15 and an attack of 140 the spread runs from 119 to 161. The star passed is 1, so
// kStarFactor is counted in once.
int UnitStats::CalUpperAttackArmy(int level, const GameArmy& army) {
  return RoundToInt((1 + army.attackVar / 100) * CalAttackArmy(level, 1, army));
}

int UnitStats::CalLowerAttackArmy(int level, const GameArmy& army) {
  return RoundToInt((1 - army.attackVar / 100) * CalAttackArmy(level, 1, army));
}

float UnitStats::GetHeroItemBuffExact(int itemId, HeroItemAbility ability) {
  const GameItemDetail* item = StaticItemData::GetItem(itemId);
  if (!item) return 0;
  switch (ability) {
    case HeroItemAbility::Hp: return item->hpPercent;
    case HeroItemAbility::Attack: return item->attackPercent;
    case HeroItemAbility::AttackSpeed: return item->attackSpeedPercent;
  }
  return 0;
}

// The slots multiply rather than add: 10 and 20 percent give 1.1 * 1.2 = 1.32. An id that the item
// table does not know yields 0 percent, which is a factor of 1 and leaves the other slots as they
// are.
float UnitStats::GetHeroItemBuff(const GameItemStatus& heroStatus, HeroItemAbility ability) {
  const auto factor = [ability](int itemId) { return 1 + GetHeroItemBuffExact(itemId, ability) / 100; };
  return factor(heroStatus.weapon) * factor(heroStatus.wearing) * factor(heroStatus.accessory);
}

// The cap comes before the cast, because a double beyond the range of float has no defined
// conversion.
float UnitStats::Power(float base, int exponent) {
  return static_cast<float>(
      std::min<double>(std::pow(double{base}, exponent), std::numeric_limits<float>::max()));
}
