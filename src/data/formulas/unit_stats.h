// The stats of troops and heroes by level, star and equipment. BattleUitls offers the same operations.
#pragma once

#include "data/profile/saved_records.h"
#include "data/tables/army_table.h"

enum class HeroItemAbility { Hp = 1, Attack = 2, AttackSpeed = 3 };

// A level below 1 counts as 1. Without a hero status no equipment counts.
struct UnitStats {
  static int CalHpArmy(int level, int star, const GameArmy& army, const GameItemStatus* heroStatus = nullptr);
  static int CalAttackArmy(int level, int star, const GameArmy& army,
                           const GameItemStatus* heroStatus = nullptr);
  static int CalArmorArmy(int level, int star, const GameArmy& army);
  // A factor.
  static float CalAttackSpeed(const GameItemStatus* heroStatus);
  // The ends of the attack's spread, at one star.
  static int CalUpperAttackArmy(int level, const GameArmy& army);
  static int CalLowerAttackArmy(int level, const GameArmy& army);

  // In percent; 0 for what is no equipment.
  static float GetHeroItemBuffExact(int itemId, HeroItemAbility ability);
  // The factor of all three slots together.
  static float GetHeroItemBuff(const GameItemStatus& heroStatus, HeroItemAbility ability);

  // In double precision and then narrowed, so that every machine gives the same result.
  static float Power(float base, int exponent);
};
