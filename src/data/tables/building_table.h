// The buildings, what their upgrades cost, and the one sequence in which the player upgrades them.
#pragma once

#include <vector>

#include "data/tables/table.h"
#include "data/vocabulary/item_type.h"

struct GameBuilding {
  int buildingItemKey = -1;
  int maxLevel = 1;  // for the album; it does not limit upgrades
  int hp = 0;
  int attack = 0;
  // Two special functions, each with its value at level 1 and its growth per level.
  UniqueFunction uniqueFunction1 = UniqueFunction::None;
  int uniqueValue1 = 0;
  int uniqueValueGrow1 = 0;
  UniqueFunction uniqueFunction2 = UniqueFunction::None;
  int uniqueValue2 = 0;
  int uniqueValueGrow2 = 0;
};

// The tiles that one castle level allows.
struct GameCastleUnlocks {
  int lv = 0;
  int addIsland = 0;  // raised at once on reaching the level
  int moreIsland = 0;
  int totalTile = 0;  // not counting those from the tutorial
  int addTotal = 0;   // over the level below
  int unlockMilestone = 0;
};

// The cost of upgrading a building away from `level`.
struct BuildingUpgrade {
  int buildingType = -1;
  int level = 0;
  int requireWood = 0;
  int requireRock = 0;
  int requireCoin = 0;
  int requireItem = -1;  // a tool, or -1
  int requireLv = 0;     // the tool's level
};

// A step of the upgrade sequence.
struct BuildingTarget {
  int ItemKey = -1;
  int Level = 0;  // once the step is done
  int requireMagicLv = 0;
};

struct StaticBuildingData {
  // Null after the last step, while the tutorial holds upgrades back, and for a step without a cost.
  static const BuildingTarget* GetNextBuildingUpgradeTarget();
  // A step costs the row of the building's saved level, whatever level the step gives. Null when a save
  // holds a level that has no row.
  static const BuildingUpgrade* GetUpgradeCost(const BuildingTarget& target);
  // Whether an item can still be filled into the step. `outType` names the requirement that it belongs to,
  // even a full one, or None.
  static bool CheckMatchRequireItem(const BuildingTarget& target, int itemKey, int level, ItemType& outType);
  static bool HasMoreTileToUnlockThisCastle();

  static const Table<GameBuilding> buildingMap;
  static const Table<GameCastleUnlocks> castleLandUnlocks;       // by castle level
  static const Table<Table<BuildingUpgrade>> upgradeRequipment;  // by building, then level
  static const Table<BuildingTarget> upgradeTarget;              // by step
  static const Table<std::vector<int>> buildingLevelStep;        // the steps of each building
};
