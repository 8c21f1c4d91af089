// What the player finds on newly raised tiles, and gets for beating a boss.
#pragma once

#include "data/tables/table.h"
#include "data/vocabulary/item_type.h"

struct StaticIslandUnlock {
  // The template key of the item on a tile of the island chain, or -1.
  static int GetUnlockBonus(int islandId) { return unlockIslandBonus.Get(islandId, -1); }
  // The same for the tile `deltaStep` places after the next to rise. The chain begins after the island
  // set's `initialTiles`.
  static int GetNextUnlockBonus(int deltaStep, int initialTiles);

  static const Table<int> unlockIslandBonus;
};

struct BossGift {
  ItemType itemType = ItemType::None;
  int value = 0;
};

struct StaticBossData {
  static BossGift GetBossGem(int bossId) { return bossGemBonus.Get(bossId, dummyGift); }

  static const Table<BossGift> bossGemBonus;
  static constexpr BossGift dummyGift{ItemType::Gem, 1};
};
