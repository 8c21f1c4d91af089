// The heroes' equipment.
#pragma once

#include <vector>

#include "data/tables/table.h"
#include "data/vocabulary/item_type.h"

struct GameItemDetail {
  int itemKey = 0;
  int rarity = 0;  // 2 (Fine) to 5 (Legendary)
  EquipSlot equipSlot = EquipSlot::None;
  float hpPercent = 0;
  float attackPercent = 0;
  float attackSpeedPercent = 0;
};

struct StaticItemData {
  // Null for what is no equipment.
  static const GameItemDetail* GetItem(int key) { return itemMap.Find(key); }
  // Throws for a rarity outside 2 to 5.
  static int RandomItem(int rarity);

  static const Table<GameItemDetail> itemMap;
  static const Table<std::vector<int>> rarityMap;
};
