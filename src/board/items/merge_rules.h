// The rule book of the board: whether an item dropped on another merges, and into what. Two equal items of
// the same level make the next level; a unit or wall and a material of a known recipe make a new one.
#pragma once

#include <map>
#include <utility>

#include "data/vocabulary/item_type.h"
#include "engine/core/ordered_map.h"

class DragBlock;

struct MergeRuleEngine {
  // Rebuilds the active recipes from the barrack's level and the owned keys of the current profile.
  static void RefreshMergeMaps();
  static void AddMergeRule(int unlockBarrackLv, ItemType result, ItemType item1, ItemType item2,
                           ItemType unlockItem);
  static void AddRuleToMap(engine::OrderedMap<int, engine::OrderedMap<int, int>>& targetMap, int result,
                           int item1, int item2);
  static void AddBarrackUnlock(int barrackLv, ItemType unlockItem);

  // For `dragTarget` dropped on `onBlock`: true with the result's item key, or false with 0.
  static bool CheckIfMergeOK(DragBlock& dragTarget, DragBlock& onBlock, int& mergeResult);
  static bool CheckIfMergeOK(DragBlock& dragTarget, DragBlock& onBlock) {
    int ignored = 0;
    return CheckIfMergeOK(dragTarget, onBlock, ignored);
  }
  static bool ReachMaxLevel(DragBlock& block);
  // Materials, the villager, units and walls: item keys 1100 to 1399.
  static bool CheckIfArmyType(DragBlock& block);
  static int GetCurrentFormulaCount();
  // 0 for a key without a maximum level.
  static int MaxLevelOf(int itemKey);

  struct Tables {
    std::map<int, int> maxLevelByItem;
    // Item type -> partner type -> result type, for the active recipes.
    engine::OrderedMap<int, engine::OrderedMap<int, int>> mergeRuleMap;
    // Every recipe's result -> (first item, second item), active or not.
    engine::OrderedMap<int, std::pair<int, int>> resultToFormula;
    engine::OrderedMap<int, int> barrackUnlockLv;
    engine::OrderedMap<int, int> unlockRelicItem;
    engine::OrderedMap<int, int> barrackLvUnlockCard;
  };
  // Built at first use, which needs the profile.
  static Tables& tables();
};
