/*
 * Prices items in base units and splits amounts by those same prices, so that the items put on the
 * ship for a positive amount add up to it exactly.
 */
#include "services/wallet/item_values.h"

#include "data/profile/user_profile.h"

using engine::RoundToInt;

int ItemValues::CalItemValueByTypeAndLv(ItemType type, int level) {
  switch (type) {
    case ItemType::Coin: return level;
    case ItemType::CoinPack:
    case ItemType::Wood:
    case ItemType::Food:
    case ItemType::Rock:
    // A level outside 2 to 8 counts as one unit: level 3 is worth 7, but level 9 is worth 1.
    case ItemType::Soul: return level >= 2 && level <= kHighestResourceLevel ? (1 << level) - 1 : 1;
    default: return 1;
  }
}

int ItemValues::BuyItemNeedGem(const ItemPair& item, int totalReq) {
  const int missing = std::max(1, totalReq);
  if (item.itemId == ItemType::Rock) return RoundToInt(static_cast<float>(missing) * 0.3f);
  if (item.itemId == ItemType::Wood) return RoundToInt(static_cast<float>(missing) * 0.2f);
  return missing * std::max(1, item.itemLv) * 6;
}

// Takes as many as fit from the top level down. 20 wood becomes one of level 4 (15), one of level
// 2 (3) and two of level 1. Level 1 is worth 1, so nothing is left over; 0 or less gives an empty
// map.
engine::OrderedMap<int, int> ItemValues::MergeItemByCalValueDict(ItemType type, int value) {
  engine::OrderedMap<int, int> items;
  for (int level = kHighestResourceLevel; level >= 1; --level) {
    const int worth = CalItemValueByTypeAndLv(type, level);
    if (value < worth) continue;
    items[ItemKeys::GeneratePrefabKey(type, level)] = value / worth;
    value %= worth;
  }
  return items;
}

void ItemValues::AddTempLootMapWithMerge(ItemType type, int value) {
  for (const auto& [key, count] : MergeItemByCalValueDict(type, value))
    UserProfile::AddTempLootMap(key, count);
}
