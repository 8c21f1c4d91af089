// The small plain records that the parts of the game hand to each other.
#pragma once

#include <utility>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"

// One item at one level: a decoded template key, a unit picked for a raid, a row of loot.
struct ItemPair {
  ItemPair() = default;
  // A hero takes its star count from the current profile.
  ItemPair(int id, int level, int positionKey = 0);

  ItemType itemType = ItemType::None;
  int itemId = 0;
  int itemLv = 0;
  int heroStar = 1;
  int posKey = 0;  // the tile that it came from
};

// An entry of a reward list.
struct GameItem {
  GameItem() = default;
  explicit GameItem(int id) : GameItem(id, 1) {}
  GameItem(int id, int count) : itemId(id), carryNumber(count) {}
  GameItem(const std::pair<const ItemType, int>& reward) : GameItem(reward.first, reward.second) {}
  bool operator==(const GameItem&) const = default;

  int itemId = 0;  // an item key or a template key, as the list defines
  int carryNumber = 0;
};

// An entry of a draw's result.
struct PairValue {
  PairValue() = default;
  PairValue(int id, int amount) : itemId(id), value(amount) {}

  int itemId = 0;
  int value = 0;
};

// The base stats of a unit in battle.
struct CharacterDataClass {
  int maxHp = 0;
  int hp = 0;
  int armor = 0;
  int maxArmor = 0;
  int atk = 0;
  float atkspd = 0;
  int def = 0;
  float moveSpd = 0;
  float atkRange = 0;
  float detectRange = 0;
  float dodge = 0;
};

// What support and buffs add to a unit in battle.
struct SupportDataClass {
  int heal = 0;
  int armor = 0;
  int extraMaxHp = 0;
  int extraMaxArmor = 0;
  int extraAtk = 0;
  int extraDef = 0;
  int extraAtkSpd = 0;
  int extraMoveSpd = 0;
  int extraDetectRange = 0;
  int extraAtkRange = 0;
  int extraAtkDodge = 0;
  int extraAtkArmor = 0;
};

// A spawn card in the arena.
struct PvpSpawnDetail {
  PvpSpawnDetail() = default;
  PvpSpawnDetail(int prefabId, int level, int stars) : spawnPrefabId(prefabId), star(stars), lv(level) {}
  void Count(float seconds) { countCD = seconds; }

  int spawnPrefabId = 0;
  int star = 0;
  int lv = 0;
  int needWater = 0;
  int needCD = 0;
  float countCD = 0;
};

// A tile of the board.
struct Vector2Int {
  int x = 0;
  int z = 0;
};

struct GameParameters {
  static constexpr Vector2Int Castle_Start_Position{5, -2};
  static constexpr Vector2Int Pier_Start_Position{0, -2};
  static constexpr Vector2Int Character_Start_Position{5, 1};
};
