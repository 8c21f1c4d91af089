// The board manager of the home scene: every tile and item of the board, the index of items by key and level,
// and what a drag, a drop, a merge, a swap or a sale does to them.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "data/vocabulary/item_type.h"
#include "engine/core/ordered_map.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

class DragBlock;
class IslandBlock;

class DragBlockManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  // Item key -> level -> the items of that key and level, in the order they joined.
  using BoardIndex =
      engine::OrderedMap<int, engine::OrderedMap<int, engine::OrderedSet<engine::Ref<DragBlock>>>>;

  static void Describe(engine::Type<DragBlockManager>& type);
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Tiles and the index (board_index.cpp).
  static void AddAvailableIsland(IslandBlock& island);
  static engine::Ref<IslandBlock> GetIslandByPosition(int x, int z);
  engine::Ref<IslandBlock> GetIslandByIndex(int x, int z, bool needEmpty, bool needAvailable) const;
  // Probes rings around (x, z) for a free available tile.
  engine::Ref<IslandBlock> FindNearestFreeSpace(int x, int z, bool skipCenter) const;
  engine::Ref<IslandBlock> FindNearestFreeSpace(const DragBlock& item, bool skipCenter) const;
  // A free available tile near the middle of the screen, else the first one.
  static engine::Ref<IslandBlock> GetFreeIslandOnScreen();
  static int CountEmptyIsland();
  static void AssignDragBlockToIsland(int positionKey, DragBlock& item);
  static void RegisterItemToIsland(DragBlock& item);
  // Hides it, clears its tile, the index, the highlights and the board map, and destroys it. No save.
  static void RemoveFromIslandAndMemory(DragBlock& item);
  // 807 and 812 from the statics, a treasure box by its quest key, else the first tile holding the type.
  static engine::Ref<DragBlock> GetTargetHeroOrBuilding(ItemType itemType, int specificKey = 0);
  static void AddHeroItems(DragBlock& item);
  static engine::Ref<DragBlock> FindHeroItemById(int itemKey);
  // Every indexed item but `item` and the heroes.
  static void SetVisibleAllItems(const DragBlock* item, bool enable);
  void MoveToClosestFreeBlock();
  // Enters a non-building item under its key and level once, and a friendly unit in the troop set.
  static void AddToIndex(DragBlock& item);
  static void RemoveFromIndex(DragBlock& item);

  // Drag and drop (drag_and_drop.cpp).
  void OnPickableTransformSelected(engine::Object& pickableTransform);
  void OnPickableMoving(engine::Object& target);
  void OnPickableTransformDeSelected(engine::Vec3 endPosition, engine::Object& pickableTransform);
  void TriggerHighlightChain(DragBlock& block);
  void EnableHighlightInternal(DragBlock& item, bool hasAnimation);
  engine::Ref<engine::Object> GetHighlight(IslandBlock& tile);
  static void AssignBuildingHighlight(DragBlock& item);
  static void RemoveHighlight();
  void ActivateMovingHighlight(bool isActive, engine::Vec3 position);
  void ActivateMovingHighlight_Green(bool isActive, engine::Vec3 position);
  void DoStartDragFunction();
  void DeDragMapAction();
  void MoveCamWhenDrag();

  // Merge, swap, sale and auto-merge (merge_and_swap.cpp).
  bool MergeFunction(DragBlock& movingBlock, DragBlock& onBlockItem);
  void SwapItems(DragBlock& movingBlock, DragBlock& onBlockItem);
  static void AutoMergeItem();
  void AutoMergeAllItemByType(ItemType itemType);
  static bool CheckCanSell(int itemKey);
  void CheckCanSellObj();
  void DoSellFunction();

  float THRESHOLD_DISTANCE_FLY_TO_BLOCK = 0.48f;
  engine::Ref<engine::Object> highlightRef;
  engine::Ref<engine::ParticleSystem> mergeEffectRef;
  engine::Ref<engine::Object> dragMovingHighlight;
  engine::Ref<engine::Object> dragMovingHighlight_Green;
  engine::Ref<engine::Object> buildingHightlight;
  std::deque<engine::Ref<engine::Object>> highlightQueue;
  std::vector<engine::Ref<engine::Object>> listOfHighlights;
  engine::OrderedSet<engine::Ref<DragBlock>> listOfHighlightBlocks;
  std::vector<engine::Ref<DragBlock>> listOfTower;
  bool hasHighlighted = false;
  engine::Ref<DragBlock> targetBlock;
  engine::Ref<DragBlock> startDragBlock;
  engine::Ref<DragBlock> moveDragBlock;
  engine::Ref<DragBlock> endDragBlock;
  int positionKey = -1;
  bool hasStickToPosition = true;
  engine::OrderedMap<int, engine::Ref<IslandBlock>> islandGrid;
  std::vector<engine::Ref<IslandBlock>> availableIslandList;
  bool isTriggerSellButton = false;
  engine::Ref<engine::Object> movingTransform;
  bool isStartDrag = false;
  std::vector<ItemType> AutoMergeList{ItemType::Wood,   ItemType::Rock,      ItemType::Soul,
                                      ItemType::Hammer, ItemType::Telescope, ItemType::TreasureKey,
                                      ItemType::Scroll};

  static inline engine::Ref<DragBlockManager> instance;
  static inline Action onDragCallback;
  // Set while an item is dragged and while the ship unloads.
  static inline bool cannotAutoMerge = false;
  static inline engine::Ref<DragBlock> mineCave;
  static inline engine::Ref<DragBlock> globalMagicTower;
  static inline std::map<int, engine::Ref<DragBlock>> islandTreasureBox;
  static inline std::vector<engine::Ref<DragBlock>> allHeroItems;
  static inline BoardIndex dragItemMap;
  static inline engine::OrderedSet<engine::Ref<DragBlock>> allTroopBlocks;
};
