// What board items are worth, in base units and in gems. CommonUtil offers the same operations.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/core/ordered_map.h"

struct ItemValues {
  static constexpr int kHighestResourceLevel = 8;

  // How many base units one item stands for: 1, 3, 7 and so on for resources.
  static int CalItemValueByTypeAndLv(ItemType type, int level);
  // The gems asked for a missing amount.
  static int BuyItemNeedGem(const ItemPair& item, int totalReq);

  // Splits an amount into items: template key to count, the highest level first.
  static engine::OrderedMap<int, int> MergeItemByCalValueDict(ItemType type, int value);
  // Puts those items on the ship.
  static void AddTempLootMapWithMerge(ItemType type, int value);
};
