// The base stats of everything that can fight: troops, monsters, walls and heroes.
#pragma once

#include "data/tables/table.h"
#include "data/vocabulary/item_type.h"

struct GameArmy {
  // At one star and without equipment.
  int GetLevelHP(int level) const;
  int GetLevelArmor(int level) const;
  int GetLevelAttack(int level) const;
  int GetUpperAttack(int level) const;
  int GetLowerAttack(int level) const;

  int armyId = ItemType::Warrior;
  RarityType rarity = RarityType::Common;
  AtkType attackType = AtkType::None;
  float hp = 0;
  float armor = 0;
  float attack = 0;
  float hpGrow = 0;  // percent per level
  float armorGrow = 0;
  float attackGrow = 0;
  float attackVar = 0;  // the attack's spread either way, in percent
  float walkSpeed = 0;
  float range = 0;   // 0 fights at contact
  int unlockLv = 0;  // the player level from which the shop offers it
};

struct StaticArmyData {
  static const Table<GameArmy> armyMap;
};
