// The square tiles of the home islands: how far each has risen out of the sea, and what stands on it. With
// the bonus items that wait on tiles, and the special buildings bound to sealed ones.
#pragma once

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

class DragBlock;
class DropBoxItem;
class IslandMilestone;

// A tile at unlock step 0 lies under the sea, at 1 to 4 in the water at rising heights, at 5 it is unlocked.
class IslandBlock : public engine::Component {
 public:
  static void Describe(engine::Type<IslandBlock>& type);
  void OnCreate() override;
  void OnFrame(float dt) override;

  // True when the tile became unlocked (a step above 4 counts as 5).
  bool AssignUnlockStep(int unlockStep, bool isRegisterProfile, bool isInit);
  // With `isAddIntoList` unlocks the tile; otherwise only shows that step.
  void SetVisualStep(float visualStep, bool isAddIntoList, bool isInit);
  void InitHeight();
  void UpdateHeight();
  void AssignDragBlock(DragBlock& newItem, bool hasInit);
  void RemoveItem();

  // The local height of `movable` at a step of the water range.
  float WaterHeight(float unlockStep) const;
  bool IsFree() const { return !dragItem && !dropBoxItem; }
  bool IsUnlocked() const { return currentUnlockStep >= 5; }

  bool isSealedIsland = false;  // joins no free tiles when unlocked: it holds a special building
  engine::Ref<engine::Object> extraObject;
  engine::Ref<DragBlock> bonusItem;
  int islandID = 0;  // in the unlock order of the island set
  bool defaultEnableBonusItem = false;
  engine::Ref<engine::Object> movable;
  engine::Ref<engine::Object> unlockParticle;
  float hiddenHeight = -4.2f;
  float unlockingHeight = -3.6f;
  float underWaterHeight = -0.5f;
  float unlockedHeight = 0;
  engine::Ref<engine::Object> seaBedShadow;
  engine::Ref<engine::Object> islandToWaterShadow;
  engine::Ref<engine::Object> waterShadow;
  engine::Ref<engine::Object> deco;
  float lastStep = 0;
  float step = 0;
  float currentUnlockStep = 0;
  float maxUnlockStep = 5;
  engine::Ref<engine::Object> AddMeshColliderObj;
  engine::Ref<DragBlock> dragItem;
  engine::Ref<DropBoxItem> dropBoxItem;
  int PositionKey = 0;
  bool isAvailable = true;
  bool isPreparedBonusItem = false;

 private:
  void SetUpUnderSea();
  void SetUpInWater();
  void SetUpUnlocked();
  void RiseToUnlocked(bool fromSeaBed);
  void ShowUnlockedShadows();

  float shownStep_ = -1;  // the fraction that the tile shows or is animating to
};

struct DragIslandHelper {
  // Puts the tile's unlock bonus (or, once per tile, its scene bonus item) on it, records it and hides it for
  // the caller to reveal. None when the tile has no bonus.
  static engine::Ref<DragBlock> UnlockIslandVisual(IslandBlock& islandBlock);
  static engine::Ref<DragBlock> AddIslandBonusItem(IslandBlock& islandBlock, DragBlock& block);
};

// A treasure box, magic tower or mine cave that stands on a sealed tile.
class SpecialBuilding : public engine::Component {
 public:
  static void Describe(engine::Type<SpecialBuilding>& type);
  void OnStart() override { Init(); }

  // Only the first call acts.
  void Init();
  // The tiles that its milestone wants, or -1.
  int GetRequiredUnlockTile() const;
  // The magic tower stands as its site until it is built, and then as the tower of its saved level.
  static void ShowTowerLevel(DragBlock& tower);

  engine::Ref<DragBlock> attachedItem;
  engine::Ref<IslandBlock> islandHolder;
  int questKey = 0;  // entered in unlockedMap when it is collected
  engine::Ref<IslandMilestone> unlockMilestone;
  int unlockRequiredId = 0;  // must be in unlockedMap before the item can be dragged
  bool unlockedToMovable = false;
  bool isCollectedRemove = false;
  bool inited = false;
};

// Pops a building model when it is tapped.
class BuildingBlock : public engine::Component {
 public:
  static void Describe(engine::Type<BuildingBlock>& type);
  void OnClickBuilding();

  engine::Ref<engine::ClipPlayer> animations;
  BuildingType buildingType = BuildingType::None;
};
