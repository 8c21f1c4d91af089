// The figures of buildings and units by level. Battles and panels alike read them here, so they agree.
#pragma once

#include "data/formulas/unit_stats.h"
#include "data/tables/building_table.h"

struct BattleUitls : UnitStats {
  static int CalHpBuilding(int level, const GameBuilding& building) {
    return Grown(building.hp, level) / 10 * 10;
  }
  static int CalAttackBuilding(int level, const GameBuilding& building) {
    return Grown(building.attack, level);
  }
  // The coins that an enemy building drops.
  static int CalLootCoin(int building, int level);

  static int CalBuildingFarmCollectCoinPerHour(int /*level*/, const GameBuilding& /*building*/) { return 30; }
  static int CalBuildingFarmCollectCoinMax(int level, const GameBuilding& building) {
    return building.uniqueValue2 + building.uniqueValueGrow2 * (level - 1);
  }
  static int CalBuildingLumberCollectWoodPerHour(int level, const GameBuilding& building) {
    return building.uniqueValue1 + building.uniqueValueGrow1 * (level - 1);
  }
  static int CalBuildingLumberCollectWoodCapacity(int level, const GameBuilding& building) {
    return CalBuildingFarmCollectCoinMax(level, building);
  }

 private:
  static int Grown(int base, int level);
};
