// The balance rules of the town that are formulas rather than table rows.
#pragma once

#include "data/formulas/hero_stars.h"
#include "data/vocabulary/item_type.h"

struct FormulaUtil : HeroStars {
  static int CalculatePower(int castleLv, int pierLv, int farmLv, int shipLv, int barrackLv, int magicLv);
  static int CalculateMyPower();
  // Draws the number of a raid map.
  static int GetBattleMapListByUserLevel(int level);

  // The farm and the lumber mill produce by the whole hour, counted from a stamp in the profile.
  static int BuildingItemHowManySecGetOne(ItemType /*building*/) { return 3600; }
  // Seconds since the stamp, never below 0. A building without a stamp is given one an hour back.
  static int CalBuildingFarmCollectTotalSec(ItemType building);
  // What is ready to collect.
  static int CalGetBuildingCollectItem(ItemType building);
  // Despite its name, the seconds that have passed of the current hour.
  static int CalBuildingNextCollectItemTimeLeft(ItemType building);

  static int MaxHeroLevel(RarityType rarity);
  // The souls and the coins that raise a hero from `currentLevel`.
  static int CalculateHeroReqExp(int currentLevel);
  static int CalculateHeroCoin(int currentLevel) { return currentLevel == 1 ? 20 : currentLevel * 40; }

  static int GetMaxNormalBox();
  static int CalMaxNormalBox(int pierLevel);
  // Seconds to refill one box.
  static float GetNormalBoxTime();
  // In coins.
  static int SellDragBlock(int /*itemId*/, int itemLv) { return itemLv * itemLv; }
  static int GetSoulFromTroops(int itemKey, int level);

  static int GetUnlockedHeroSlotForFort(int fortLevel);
  static int GetUnlockedArmySlotForFort(int fortLevel);
  static int GetUnlockedHeroSlot(int shipLevel);
  static int GetUnlockArmySlot(int shipLevel);
  // The ship level that opens a slot.
  static int GetUnlockHeroRequirement(int slot) { return slot >= 1 && slot <= 3 ? 2 * slot + 1 : 7; }
  static int GetUnlockAmryRequirement(int slot) { return slot >= 2 && slot <= 5 ? 2 * slot - 2 : 5; }
};
