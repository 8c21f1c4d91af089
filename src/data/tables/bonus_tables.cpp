/*
 * Holds the items found on island tiles and the gems paid for bosses. Tiles without a row give -1,
 * and the place of a tile in the chain is worked out from the current profile.
 */
#include "data/tables/bonus_tables.h"

#include "data/save/save_data_manager.h"

using enum ItemType;

// clang-format off
const Table<int> StaticIslandUnlock::unlockIslandBonus = {
  { 0, ItemKeys::GeneratePrefabKey(Wood,      1)},
  { 1, ItemKeys::GeneratePrefabKey(Wood,      2)},
  { 2, ItemKeys::GeneratePrefabKey(Wood,      2)},
  { 4, ItemKeys::GeneratePrefabKey(Wood,      4)},
  { 6, ItemKeys::GeneratePrefabKey(Telescope, 1)},
  {10, ItemKeys::GeneratePrefabKey(Pier,      0)},
  {15, ItemKeys::GeneratePrefabKey(Wood,      4)},
  {16, ItemKeys::GeneratePrefabKey(Telescope, 2)},
  {17, ItemKeys::GeneratePrefabKey(Barrack,   0)},
  {21, ItemKeys::GeneratePrefabKey(Scroll,    2)},
  {29, ItemKeys::GeneratePrefabKey(Telescope, 1)},
  {65, ItemKeys::GeneratePrefabKey(Fort,      0)},
};

// A boss without a row here pays dummyGift, which is 1 gem instead of 10.
const Table<BossGift> StaticBossData::bossGemBonus = {
  {15001, {Gem, 10}},
  {15002, {Gem, 10}},
  {15003, {Gem, 10}},
};
// clang-format on

int StaticIslandUnlock::GetNextUnlockBonus(int deltaStep, int initialTiles) {
  // With 32 tiles unlocked and 20 initial ones, a deltaStep of 3 gives island 3 + 32 - 20 = 15,
  // which holds Wood; a deltaStep of 0 gives 12, which has no row.
  return GetUnlockBonus(deltaStep + SaveDataManager::GetProfile().unlockedTiles - initialTiles);
}
