// The defence of the home islands: a battle whose field is the town itself, rebuilt from the saved game, and
// one wave of raiders sent ashore at the sea's edge. The controller is the battle's own, with its own start.
#pragma once

#include <vector>

#include "battle/scene/battle_manager.h"
#include "engine/core/ordered_map.h"

class IslandBlock;

class KY_DefenceManager : public KY_BattleManager {
 public:
  static void Describe(engine::Type<KY_DefenceManager>& type);
  void OnStart() override;
  void OnFrame(float dt) override;

  // The tiles of `tiles` that miss a neighbour along x or z, in the grid's order.
  static std::vector<engine::Ref<IslandBlock>> ReturnNearSeaIslandList(
      const engine::OrderedMap<int, engine::Ref<IslandBlock>>& tiles);
  // The side and kind that a board item takes on the field, or None when it takes no part.
  static int CheckIsDefObeject(int type);
  // An enemy of the wave has fallen: one fewer to beat.
  void OnEnemyDefeated() { --enemyNum; }

  engine::Routine MapSetup();
  engine::Routine StartSpawnEnemy();

  // The enemies of the wave still to beat; the wave sets it when it starts.
  int enemyNum = 10;
  engine::Ref<engine::Object> dcmObj;  // carries the batching of the islands' scenery

 private:
  void PlaceField();
  // Where the wave comes ashore: sea-edge tiles on the main target's land, far from it.
  std::vector<engine::Ref<IslandBlock>> SpawnTiles(const KY_BattleSuperBase& mainTarget) const;
  void SendEnemy(const IslandBlock& tile);
};
