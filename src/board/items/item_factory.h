// Makes the items of the board from their "DragItem/" templates, and decides what a drop box holds.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class IslandBlock;

class DragBlockFactory : public engine::Component {
 public:
  static void Describe(engine::Type<DragBlockFactory>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Rebuilds the pools from the buildings' levels in the profile.
  static void RefreshRandomPool();
  static void CheckLevelAndUnlocks(int requiredBuilding, int level, const std::vector<int>& unlocks);
  static void AddUnlock(int itemID);
  static int RandomDropBoxItem(int& resultLevel);
  // Wood for an empty list.
  static int GetItemResultSafely(const std::vector<int>& resultList);

  // Rolls a box's contents and makes it on the tile, ready on the board.
  engine::Ref<DragBlock> GetRandomDragItem(IslandBlock& dragIsland);
  engine::Ref<DragBlock> InitDragItem(int prefabID, IslandBlock& dragIsland);
  // Not yet bound to a tile; none for a template key without a template.
  engine::Ref<DragBlock> CreateDragBlock(int itemKey, int itemLevel);
  engine::Ref<DragBlock> CreateDragBlock(int prefabID);

  static inline engine::Ref<DragBlockFactory> instance;
  static inline std::vector<int> poolOfResources, poolOfWeapons, poolOfRareWeapons, poolOfEpicWeapons,
      poolOfTroops, poolOfRareTroops, poolOfEpicTroops, poolOfBuildingItem, poolOfEventItem;

  engine::Ref<FontPro> LottText;  // the count of pending loot on the ship
};
