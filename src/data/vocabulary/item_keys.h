// The two codes by which everything is named: the template key (an item at a level) and the position key
// (a tile), with the tests for an item key's kind. CommonUtil offers the same operations.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

struct ItemKeys {
  // Buildings of higher levels look like this one.
  static constexpr int kLastBuildingLook = 8;

  // Heroes and equipment keep their item key; anything else has the level appended as a digit.
  static constexpr int GeneratePrefabKey(int itemKey, int level) {
    if (IsHeroTemplate(itemKey) || CheckIfHeroItem(itemKey)) return itemKey;
    return itemKey * 10 + (CheckIfBuilding(itemKey) ? std::min(level, kLastBuildingLook) : level);
  }
  // Also takes the plain item key of a pack or resource (1000 to 1100), as level 1.
  static ItemPair ConvertPrefabKeyToItemPair(int prefabKey);

  // For coordinates from -1000 to 8999.
  static constexpr int ConvertVectorToPositionKey(int x, int z) { return (x + 1000) * 10000 + z + 1000; }
  static constexpr int ConvertVectorToPositionKey(Vector2Int tile) {
    return ConvertVectorToPositionKey(tile.x, tile.z);
  }
  // The tile nearest to the object in the world.
  static int ConvertVectorToPositionKey(engine::Ref<engine::Object> object);
  // The tile's x and z.
  static engine::Vec2 ConvertPositionKeyToVector(int key) { return {key / 10000 - 1000, key % 10000 - 1000}; }

  static constexpr bool CheckIfHero(int key) { return key >= 70000 && key <= 71000; }
  static constexpr bool CheckIfHeroItem(int key) { return key >= 80000 && key <= 80999; }
  static constexpr bool CheckIfBuilding(int key) { return key >= 801 && key <= 899; }
  static constexpr bool CheckIfTower(int key) { return key >= 1300 && key <= 1310; }
  static constexpr bool CheckIfWall(int key) { return key >= 1300 && key <= 1304; }
  static constexpr bool CheckIfResource(int key) { return key == ItemType::Wood || key == ItemType::Rock; }
  static constexpr bool CheckIfUpgradeItem(int key) { return key >= 1400 && key <= 1499; }
  static constexpr bool CheckIfFriendlyUnit(int key) { return key >= 1250 && key <= 1280; }
  // The hero keys that are their own template keys: all but the last.
  static constexpr bool IsHeroTemplate(int key) { return key >= 70000 && key <= 70999; }
};
