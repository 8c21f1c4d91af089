// The one controller of a battle scene: the lists through which its objects find each other, the start with
// the ship's arrival, the taps on the field, the ledgers of loot and losses, the end and its sweep.
#pragma once

#include <vector>

#include "engine/animation/routine.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace engine {
struct Touch;
}

class KY_BattleSuperBase;
class KY_AStarBase;
class KY_BattleResources;
class KY_BattleItem;
class KY_Wall;
class KY_SpawnPoint;
class DragBlock;

class KY_BattleManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BattleManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  void AddItemToTempItem(int itemType, int itemLv, int addValue);
  void AddItemToLostItem(int itemType, int itemLv, int addValue);
  void RefreshBattleLeftTop();
  // Entered once a battle: later calls do nothing.
  void BattleEndGame(bool isWin, bool instant);
  void DefenceEndGame(bool isWin);
  void DoBattleTut();
  bool CheckHasTut() const;
  // Where loot and souls fly: the ship, or the ship point when the battle has none.
  engine::Vec3 ShipPosition() const;
  bool ended() const { return ending_; }

  static inline engine::Ref<KY_BattleManager> instance;

  engine::Ref<engine::Object> battleObj;  // a template cloned once when the controller is made
  std::vector<engine::Ref<KY_BattleSuperBase>> allEnemies;
  std::vector<engine::Ref<KY_BattleSuperBase>> allHeros;
  std::vector<engine::Ref<KY_BattleResources>> allResources;
  std::vector<engine::Ref<KY_BattleItem>> allBattleItems;
  std::vector<engine::Ref<KY_Wall>> allWalls;
  std::vector<engine::Ref<KY_SpawnPoint>> allSpawnPt;
  std::vector<engine::Ref<KY_BattleSuperBase>> allTargetList;
  bool isSpeedUp = false;
  bool isDefenceMode = false;
  engine::OrderedMap<int, int> tempItemMap;  // template key to count of items
  engine::OrderedMap<int, int> lostMap;
  bool isPause = false;
  bool isEnd = false;
  float TimerBySec = 0;
  int TimeLimitBySec = 180;
  engine::Ref<KY_BattleSuperBase> forceTarget;
  engine::Ref<KY_BattleSuperBase> healTarget;  // nothing sets it
  int totalStar = 0;
  int tutStep = 1;
  engine::Ref<DragBlock> ship;
  engine::Ref<KY_SpawnPoint> hitedSpawnPt;

 protected:
  // The ship model at the scene's ship point, and where loot and souls fly.
  void CreateShip();
  void HandleTaps();
  // The finger leaves the pressed landing point: the point plays its card or unit, and every point drops its
  // pressed look.
  void LetGoOfLandingPoint(const engine::Touch& touch);

 private:
  engine::Routine EndSweep(bool isWin, bool instant);
  // Objects that start after the controller join the lists later in the same pass: what acts on the lists
  // at the start acts again on the first frame.
  void ApplySideTypes();
  void ShowLootContainers(bool show);
  void OnShipArrived();
  void OnShipReady();
  void BuildResourceBars();
  void ShowResult(bool isWin);

  engine::Ref<engine::Object> storyDialog;  // the tutorial's story dialog, which the scene names
  bool ending_ = false;
  bool firstFrame_ = true;
  bool shipArrived_ = false;
  int pressingTouch_ = -1;
};
