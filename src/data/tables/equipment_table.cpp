/*
 * Holds the equipment rows and draws a random piece of a given rarity. The rows are grouped by
 * rarity once at start-up, and each draw then picks from one ready list of item keys. The grouping
 * reads the item table while statics are being initialised, so it must stay defined below that
 * table in this same source file.
 */
#include "data/tables/equipment_table.h"

#include "engine/core/random.h"

using enum ItemType;

// clang-format off
const Table<GameItemDetail> StaticItemData::itemMap = KeyedBy(&GameItemDetail::itemKey, {
// item            rarity  slot                  hp%  attack%  speed%
  {Steelbow,            2, EquipSlot::Weapon,      0,       8,      1},
  {VikingSword,         2, EquipSlot::Weapon,      0,      12,      0},
  {WoodenShield,        2, EquipSlot::Wearing,    12,       0,      0},
  {CloudShoes,          2, EquipSlot::Wearing,     0,       0,      3},
  {SilverRing,          2, EquipSlot::Accessory,   7,       3,      0},
  {StormChoker,         2, EquipSlot::Accessory,   3,       7,      0},
  {EliteCrossbow,       3, EquipSlot::Weapon,      0,      12,      2},
  {EliteBlade,          3, EquipSlot::Weapon,      0,      18,      0},
  {EliteShield,         3, EquipSlot::Wearing,    18,       0,      0},
  {EliteBoots,          3, EquipSlot::Wearing,     0,       0,      5},
  {EliteRing,           3, EquipSlot::Accessory,  10,       5,      0},
  {EliteBraclet,        3, EquipSlot::Accessory,   5,      10,      0},
  {Roodbow,             4, EquipSlot::Weapon,      0,      16,      3},
  {MoonBlade,           4, EquipSlot::Weapon,      0,      24,      0},
  {DragShield,          4, EquipSlot::Wearing,    23,       0,      0},
  {WingedBoots,         4, EquipSlot::Wearing,     0,       0,      7},
  {GoldenRing,          4, EquipSlot::Accessory,  12,       8,      0},
  {FirewyrmChoker,      4, EquipSlot::Accessory,   8,      12,      0},
  {HolyCrossbow,        5, EquipSlot::Weapon,      0,      20,      4},
  {HolyBlade,           5, EquipSlot::Weapon,      0,      30,      0},
  {HolyShield,          5, EquipSlot::Wearing,    30,       0,      0},
  {HolyBoots,           5, EquipSlot::Wearing,     0,       0,     10},
  {HolyRing,            5, EquipSlot::Accessory,  16,      12,      0},
  {HolyBracelet,        5, EquipSlot::Accessory,  12,      16,      0},
});
// clang-format on

const Table<std::vector<int>> StaticItemData::rarityMap = [] {
  Table<std::vector<int>> keys;
  // The first item of a rarity creates its list, so only rarities that occur in the table get a
  // key. A new row joins the draws without any other change.
  for (const auto& [key, item] : itemMap) keys[item.rarity].push_back(key);
  return keys;
}();

int StaticItemData::RandomItem(int rarity) {
  // Because a list exists only once an item has been put into it, a list found here is never
  // empty. With the present rows each rarity from 2 to 5 has six keys.
  const std::vector<int>& keys = rarityMap.at(rarity);
  return keys[engine::sharedRandom().Range(0, static_cast<int>(keys.size()))];
}
