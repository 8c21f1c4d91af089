// An item on the home islands: what it is, the tile it belongs to, its labels and hints, and the small
// moves of its visual that drag and merge make.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/super_base.h"

class IslandBlock;

class DragBlock : public engine::Component {
 public:
  static void Describe(engine::Type<DragBlock>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnDestroy() override;

  // The item key; a template that leaves `itemKey` at -1 means its item type.
  int ItemKey() {
    if (itemKey == -1) itemKey = itemType;
    return itemKey;
  }
  void SetItemKey(int key) { itemKey = key; }
  int OriginalPositionKey() const { return originalPositionKey; }
  const engine::Vec3& OriginalPosition() const { return originalPosition; }

  // Binds the item to the tile, or without one to where it stands, and enters it in the board index, its
  // label lists and on its tile. Calling it again changes nothing.
  void Init(engine::Ref<IslandBlock> attachedIsland = nullptr);

  void EnableValueText();
  void DisableValueText();

  // Production hints over farms and lumber mills, the dead-hero check and the linking of walls.
  void CheckBuildingFunction();
  void CheckFarmFlowHint();
  void CheckLumberFlowHint();
  void DestroyFlowHint();
  void CheckHeroDead();
  // Revives the hero once its stored time has passed, and saves.
  void RestoreHero();

  void LinkTowerWall();
  void ClearLinkWall();

  // Pays the item's price, saves, and takes it off the board, where it stays hidden.
  void DoSellMe();

  void CreateDefenceFlag();
  void RemoveDefenceFlag();

  void TriggerHighAnimation(bool isPlay);
  void MergeFly(bool isDraggingTarget);
  void PlayMergeResult();
  void MoveVisualToIsland(float y);
  void FallbackVisualToZero(bool isInstant);
  void FallbackToOriginalPosition();
  void AssignIslandPositionKey(IslandBlock& island);
  void PlayPopEffect();
  void DetachVisual();

  // Seconds for the visual to move onto a tile while dragged.
  static constexpr float TIME_VISUAL_FLY_TO_BLOCK = 0.12f;

  ItemType itemType = ItemType::Bird;
  int level = 1;
  bool lockedAutoMerge = false;  // still flying in from the ship
  bool isBuilding = false;
  engine::Ref<FontPro> SellPriceValue;  // shown in sell mode only
  engine::Ref<FontPro> LvValue;         // the level of a building or hero, the value of wood or rock
  engine::Ref<engine::Object> heroItemParticleHolder;
  bool selectedForRaid = false;
  int itemKey = -1;
  engine::Ref<IslandBlock> myIsland;
  engine::Ref<engine::Object> visualContent;  // moves apart from the item while it is dragged
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> heroAnimator;
  engine::Ref<engine::Object> flag;
  engine::Ref<engine::ClipPlayer> animations;
  int originalPositionKey = 0;
  engine::Vec3 originalPosition{0};
  // Walls on the neighbouring tiles, at x + 1, x - 1, z - 1 and z + 1, and the links shared with them.
  engine::Ref<DragBlock> linked_up, linked_down, linked_right, linked_left;
  engine::Ref<SuperBase> linked_up_Obj, linked_down_Obj, linked_right_Obj, linked_left_Obj;
  engine::Ref<engine::Object> heroItemParticle;
  engine::Ref<engine::Object> showTopObj;  // the floating hint over the item, at most one

 private:
  enum class Labels { None, Building, Hero, Resource };

  void JoinLabelLists(Labels kind);
  void LeaveLabelLists();
  void ShowLevel(int shownLevel);

  Labels labels_ = Labels::None;
};
