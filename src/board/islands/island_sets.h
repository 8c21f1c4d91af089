// The groups in which the tiles of the home scene join the board: the first tiles, those that merges raise
// one by one, the cave and farm islands, groups that a building's level opens, and milestone islands. With
// the ship's tile and the flag that shows the island's name.
#pragma once

#include <vector>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class IslandBlock;
class IslandFreeUnlocks;
class IslandMilestone;
class SpecialBuilding;
class KY_ShipPoint;

class IslandBlock_Mother : public engine::Component {
 public:
  static void Describe(engine::Type<IslandBlock_Mother>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void InitSpecialBuilding();
  void ShowCaveIsland(bool isInit);
  void ShowFarmIsland(bool isInit);
  // Makes the ship item once; none afterwards.
  engine::Ref<DragBlock> ShowShip();
  void CheckAndShowFreeIslands(bool isInit);
  // Shows the milestone groups that are due and opens those that can open; `newLand` is the last opened.
  bool CheckAndDisplayMilestone(bool isInit, engine::Ref<IslandMilestone>& newLand);
  bool CheckAndDisplayMilestone(bool isInit) {
    engine::Ref<IslandMilestone> ignored;
    return CheckAndDisplayMilestone(isInit, ignored);
  }

  static inline engine::Ref<IslandBlock_Mother> instance;

  engine::Ref<engine::Object> shipPoint;
  engine::Ref<KY_ShipPoint> KYShipPoint;
  engine::Ref<IslandBlock> shipIsland;
  engine::Ref<engine::Object> firstTreasureBox;
  bool initedShip = false;
  std::vector<engine::Ref<SpecialBuilding>> specialBuildings;
  std::vector<engine::Ref<IslandBlock>> initialIslands;
  std::vector<engine::Ref<IslandBlock>> caveIslands;
  std::vector<engine::Ref<IslandBlock>> farmIslands;
  std::vector<engine::Ref<IslandBlock>> blocks;  // in the order in which merges unlock them
  std::vector<engine::Ref<IslandFreeUnlocks>> allFreeIslands;
  std::vector<engine::Ref<IslandMilestone>> milestoneIslands;
};

// Tiles that open when a building reaches a level.
class IslandFreeUnlocks : public engine::Component {
 public:
  static void Describe(engine::Type<IslandFreeUnlocks>& type);

  bool CheckIfCanUnlock() const;
  void ShowLockedIsland(bool isInit);

  std::vector<engine::Ref<IslandBlock>> memberIslands;
  int requiredUnlockLevel = 0;
  ItemType requiredBuilding = ItemType::Castle;
  bool checkIfActivated = false;
};

// Tiles that show by intro step or castle level and open by the number of unlocked tiles or a collected key.
class IslandMilestone : public engine::Component {
 public:
  static void Describe(engine::Type<IslandMilestone>& type);

  bool CheckIfCanAddIntoAvailableList() const;
  bool ShowLockedIsland(bool isInit);
  // The firework on the first tile, and the milestone overlay.
  void ShowUnlockEffect();

  UnlockRequirement displayType = UnlockRequirement::IntroStep;
  int requireDisplayKey = -1;
  int exactIslandId = 10071;
  std::vector<engine::Ref<IslandBlock>> memberIslands;
  UnlockRequirement unlockType = UnlockRequirement::UnlockTile;
  int requireUnlockKey = -1;
  bool isDisplayed = false;
  bool hasAddedIntoAvailableList = false;
};

// The flag over the home islands with the player's island name.
class MyIslandFlag : public engine::Component {
 public:
  static void Describe(engine::Type<MyIslandFlag>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetName(std::string_view name);

  static inline engine::Ref<MyIslandFlag> instance;
  engine::Ref<FontPro> islandName;

 private:
  bool named_ = false;
};
