// The master of the home scene: builds the home game from the profile when the scene starts, and brings
// pending loot from the ship, or from anywhere, onto free tiles.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "data/vocabulary/item_type.h"
#include "engine/animation/routine.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

class GameMaster : public engine::Component {
 public:
  using Action = std::function<void()>;
  // Template key -> count, in insertion order.
  using LootList = engine::OrderedMap<int, int>;

  void OnCreate() override;
  void OnStart() override { InitGame(); }
  void OnDestroy() override;

  // Queues an action that runs once the home board has been built.
  static void RegisterUIStartup(Action action);
  void InitGame();
  static void InitIslandMap(bool isDefMode);
  static void DoMainIslandDCM();
  // Starts unloading the pending loot from the ship onto free tiles.
  void ShowLootDrop();

  // Splits an amount into items of that type, highest level first.
  static LootList MergeItemByCalValueDict(ItemType itemType, int value);
  // Pairs up level-1 items into higher levels, a binary carry that stops at level 8.
  static LootList MergeItemDict(int prefabKeyLv1, int value);
  // Flies as many items as there are free tiles from `from`, and keeps the rest as pending loot.
  void DoFlyOutRes(ItemType itemType, int value, const engine::Object& from);
  static void AddTempLootMapWithMerge(ItemType itemType, int value);
  static void AddTempLootMap(ItemType itemType, int value);

  // The routines of the loot delivery.
  engine::Routine GetAllBoatLoot();
  static engine::Routine FlyLoot(LootList flyDict, engine::Vec3 fromPos);

  static inline engine::Ref<GameMaster> instance;
  static inline std::vector<Action> UIStarter;
  static inline bool wasWin = false;
  static inline bool wasRaided = false;
};
