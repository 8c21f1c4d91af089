/*
 * Moves a home tile's `movable` between the sea bed, the water and its unlocked height, and keeps
 * shadows, decoration and item in step with it. Callers change `currentUnlockStep` through
 * `AssignUnlockStep` or `SetVisualStep`; its fraction of `maxUnlockStep` then picks one of three
 * states. `InitHeight` snaps to the state, while `UpdateHeight`, which also runs each frame,
 * compares the fraction with `shownStep_` and animates a change once. The helper puts bonus items
 * on tiles and records them in the profile. A special building registers its item with the board
 * manager, or clears itself off its tile when the profile says it was collected.
 */
#include "board/islands/island_block.h"

#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/bonus_tables.h"
#include "engine/animation/tween.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// Shared by the tile and its sea bed shadow, so that both finish together.
constexpr float kRiseSeconds = 0.25f;
// `island_sets.cpp` has its own constant of this value for granted bonus items; the two must stay
// equal.
constexpr int kBoardItemLayer = 9;

// Takes a null object, so optional parts of a tile need no check at the call.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Scales a shadow up from nothing.
void Grow(const Ref<Object>& shadow, float seconds) {
  if (!shadow) return;
  shadow->SetActive(true);
  shadow->transform().SetLocalScale(Vec3(0));
  tween::Scale(shadow, Vec3(1), seconds).SetEase(Ease::InQuad);
}

}  // namespace

// `unlockedHeight` is not listed, because `OnCreate` derives it from where `movable` stands in the
// scene.
void IslandBlock::Describe(Type<IslandBlock>& type) {
  type.Field("isSealedIsland", &IslandBlock::isSealedIsland)
      .Field("extraObject", &IslandBlock::extraObject)
      .Field("bonusItem", &IslandBlock::bonusItem)
      .Field("islandID", &IslandBlock::islandID)
      .Field("defaultEnableBonusItem", &IslandBlock::defaultEnableBonusItem)
      .Field("movable", &IslandBlock::movable)
      .Field("unlockParticle", &IslandBlock::unlockParticle)
      .Field("hiddenHeight", &IslandBlock::hiddenHeight)
      .Field("unlockingHeight", &IslandBlock::unlockingHeight)
      .Field("underWaterHeight", &IslandBlock::underWaterHeight)
      .Field("seaBedShadow", &IslandBlock::seaBedShadow)
      .Field("islandToWaterShadow", &IslandBlock::islandToWaterShadow)
      .Field("waterShadow", &IslandBlock::waterShadow)
      .Field("deco", &IslandBlock::deco)
      .Field("currentUnlockStep", &IslandBlock::currentUnlockStep)
      .Field("maxUnlockStep", &IslandBlock::maxUnlockStep)
      .Field("AddMeshColliderObj", &IslandBlock::AddMeshColliderObj)
      .Field("isAvailable", &IslandBlock::isAvailable);
}

void IslandBlock::OnCreate() {
  // The key comes first because it seeds the jitter below.
  PositionKey = ItemKeys::ConvertVectorToPositionKey(&object());
  if (bonusItem) bonusItem->object().SetActive(defaultEnableBonusItem);
  // A little unevenness, the same for the same tile in every run.
  Random jitter(static_cast<std::uint64_t>(PositionKey));
  Vec3 local = movable->transform().localPosition();
  local.y += jitter.Range(-0.015f, 0.015f);
  movable->transform().SetLocalPosition(local);
  // Must be read before `InitHeight`, which may move `movable` down to the water or the sea bed.
  unlockedHeight = local.y;
  InitHeight();
  // Only battle scenes keep the tile's collider object.
  if (AddMeshColliderObj && world().sceneName() == "MainGame") Destroy(AddMeshColliderObj);
}

void IslandBlock::OnFrame(float /*dt*/) { UpdateHeight(); }

// Counts one step ahead, so that step 4 already reaches the top of the water range. With the
// default heights and a maximum of 5, step 1 gives 2/5 of the way from -3.6 to -0.5, which is
// -2.36, and step 4 gives 5/5, which is -0.5. The cap holds fractional steps above 4 at -0.5.
float IslandBlock::WaterHeight(float unlockStep) const {
  return Lerp(unlockingHeight, underWaterHeight, std::min(1.0f, (unlockStep + 1) / maxUnlockStep));
}

// Every step above 4 takes the unlocking branch and returns true, also on a tile that is already
// up. An item placed beforehand is finished here: registered on request, freed for dragging,
// initialised and put on the item layer. Callers can therefore assign it without `Init` and leave
// the rest to this method.
bool IslandBlock::AssignUnlockStep(int unlockStep, bool isRegisterProfile, bool isInit) {
  bool unlocked = false;
  if (unlockStep > 4) {
    currentUnlockStep = 5;
    isAvailable = true;
    // A sealed tile stays out of the free tiles, since its building occupies it.
    if (!isSealedIsland) DragBlockManager::AddAvailableIsland(*this);
    if (dragItem) {
      if (isRegisterProfile) UserProfile::RegisterGridItem(*dragItem);
      BoardPickable::SetDisableDragPick(dragItem->object(), false);
      dragItem->Init(this);
      if (dragItem->itemType != ItemType::Pier) dragItem->object().SetLayerWithChildren(kBoardItemLayer);
    }
    unlocked = true;
  } else {
    currentUnlockStep = static_cast<float>(unlockStep);
    isAvailable = false;
  }
  if (isInit) {
    InitHeight();
  } else {
    UpdateHeight();
  }
  return unlocked;
}

// Without `isAddIntoList` only the height changes: a tile shown at step 5 stands fully risen and
// `IsUnlocked()` is true, yet it has not joined the available tiles and its item was not
// registered. With it, the given step is replaced by 5.
void IslandBlock::SetVisualStep(float visualStep, bool isAddIntoList, bool isInit) {
  currentUnlockStep = visualStep;
  if (isAddIntoList) {
    AssignUnlockStep(5, false, isInit);
  } else if (isInit) {
    InitHeight();
  } else {
    UpdateHeight();
  }
}

void IslandBlock::InitHeight() {
  // Equal values in `step`, `lastStep` and `shownStep_` leave `UpdateHeight` nothing to animate in
  // the next frame. `maxUnlockStep` must not be zero.
  lastStep = step = currentUnlockStep / maxUnlockStep;
  shownStep_ = step;
  if (step <= 0) {
    SetUpUnderSea();
  } else if (step < 1) {
    SetUpInWater();
  } else {
    SetUpUnlocked();
  }
}

void IslandBlock::UpdateHeight() {
  const float next = currentUnlockStep / maxUnlockStep;
  // The exact comparison of floats works because `shownStep_` holds the result of this same
  // division.
  if (next == shownStep_) return;
  lastStep = shownStep_;
  step = next;
  // Stored before the tween starts, so the following frames return early instead of starting the
  // tween again.
  shownStep_ = next;
  // A rise still running would otherwise pull `movable` towards its old height.
  CancelTweens(movable);
  if (step <= 0) return SetUpUnderSea();
  if (step < 1) {
    // The shadow grows only when the tile leaves the sea bed; between water steps, such as 2 to 3,
    // it keeps its size and is merely kept visible.
    if (seaBedShadow && lastStep <= 0) Grow(seaBedShadow, kRiseSeconds);
    Show(seaBedShadow, true);
    Show(extraObject, true);
    tween::MoveLocalY(movable, WaterHeight(currentUnlockStep), kRiseSeconds).SetEase(Ease::InQuad);
    return;
  }
  RiseToUnlocked(lastStep <= 0);
}

void IslandBlock::SetUpUnderSea() {
  movable->transform().SetLocalPosition({0, hiddenHeight, 0});
  for (const auto* part :
       {&seaBedShadow, &islandToWaterShadow, &waterShadow, &deco, &unlockParticle, &extraObject}) {
    Show(*part, false);
  }
}

void IslandBlock::SetUpInWater() {
  movable->transform().SetLocalPosition({0, WaterHeight(currentUnlockStep), 0});
  Show(seaBedShadow, true);
  for (const auto* part : {&islandToWaterShadow, &waterShadow, &deco, &unlockParticle}) Show(*part, false);
  Show(extraObject, true);
}

// Shows a tile that was already up, without a rise, so the unlock particle has no more use and is
// destroyed; `Show` ignores it from then on.
void IslandBlock::SetUpUnlocked() {
  movable->transform().SetLocalPosition({0, unlockedHeight, 0});
  Show(seaBedShadow, true);
  ShowUnlockedShadows();
  Show(deco, !dragItem && !dropBoxItem);
  if (unlockParticle) Destroy(unlockParticle);
  unlockParticle = nullptr;
  Show(extraObject, true);
}

// Quality 3 and above shows both shadows, 2 only `waterShadow`, 1 and below none.
void IslandBlock::ShowUnlockedShadows() {
  Show(islandToWaterShadow, SuperConstant::QualitySettingNum > 2);
  Show(waterShadow, SuperConstant::QualitySettingNum > 1);
}

void IslandBlock::RiseToUnlocked(bool fromSeaBed) {
  if (fromSeaBed) Grow(seaBedShadow, kRiseSeconds);
  Show(extraObject, true);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Map/Island_Show", 0.5f);
  const Ref<IslandBlock> self = this;
  tween::MoveLocalY(movable, unlockedHeight, kRiseSeconds).SetEase(Ease::InQuad).OnComplete([self] {
    // The tile may be gone by the time the rise ends.
    if (!self) return;
    Show(self->unlockParticle, true);
    Show(self->islandToWaterShadow, SuperConstant::QualitySettingNum > 2);
    // Tested at the end of the rise, so an item placed meanwhile keeps the decoration hidden.
    Show(self->deco, !self->dragItem && !self->dropBoxItem);
    if (self->waterShadow && SuperConstant::QualitySettingNum > 1) Grow(self->waterShadow, 0.15f);
  });
}

// Places the item where `movable` is at this moment but does not parent it; a caller whose tile
// still has to rise sets the parent itself, or the item stays behind.
void IslandBlock::AssignDragBlock(DragBlock& newItem, bool hasInit) {
  dragItem = newItem;
  newItem.transform().SetPosition(movable->transform().position());
  newItem.AssignIslandPositionKey(*this);
  if (hasInit) newItem.Init(this);
  Show(deco, false);
}

// Only the tile forgets the item; the item's object is left to the caller.
void IslandBlock::RemoveItem() {
  dragItem = nullptr;
  Show(deco, true);
}

// Tries three sources in order: an item already on the tile, the bonus listed for its `islandID`,
// then the scene's bonus item. A listed bonus rules out the scene item even when no factory is
// there to make it.
Ref<DragBlock> DragIslandHelper::UnlockIslandVisual(IslandBlock& islandBlock) {
  // A tile holds one item: one that already waits there is the tile's bonus, and is not made again.
  if (const Ref<DragBlock> waiting = islandBlock.dragItem) {
    if (waiting == islandBlock.bonusItem) {
      // The result is not needed, as the item already stands here; the call makes sure the bonus
      // is on record.
      UserProfile::CheckAndAddIslandBonus(islandBlock.PositionKey, waiting->ItemKey());
      islandBlock.bonusItem = nullptr;
    }
    return AddIslandBonusItem(islandBlock, *waiting);
  }
  const int bonus = StaticIslandUnlock::GetUnlockBonus(islandBlock.islandID);
  Ref<DragBlock> item;
  if (bonus != -1) {
    if (DragBlockFactory::instance) item = DragBlockFactory::instance->CreateDragBlock(bonus);
  } else if (islandBlock.bonusItem &&
             UserProfile::CheckAndAddIslandBonus(islandBlock.PositionKey, islandBlock.bonusItem->ItemKey())) {
    item = islandBlock.bonusItem;
  }
  return item ? AddIslandBonusItem(islandBlock, *item) : nullptr;
}

// The tile is assigned before the item is registered, so the item has its position key by then. As
// a child of `movable` it rises with the tile.
Ref<DragBlock> DragIslandHelper::AddIslandBonusItem(IslandBlock& islandBlock, DragBlock& block) {
  islandBlock.AssignDragBlock(block, true);
  UserProfile::RegisterGridItem(block);
  block.object().SetParent(islandBlock.movable);
  block.object().SetActive(false);
  return block;
}

void SpecialBuilding::Describe(Type<SpecialBuilding>& type) {
  type.Field("attachedItem", &SpecialBuilding::attachedItem)
      .Field("islandHolder", &SpecialBuilding::islandHolder)
      .Field("questKey", &SpecialBuilding::questKey)
      .Field("unlockMilestone", &SpecialBuilding::unlockMilestone)
      .Field("unlockRequiredId", &SpecialBuilding::unlockRequiredId)
      .Field("unlockedToMovable", &SpecialBuilding::unlockedToMovable)
      .Field("isCollectedRemove", &SpecialBuilding::isCollectedRemove);
}

void SpecialBuilding::Init() {
  // Both `OnStart` and `IslandBlock_Mother::InitSpecialBuilding` call this, in whichever order
  // they come.
  if (std::exchange(inited, true)) return;
  if (attachedItem) {
    switch (attachedItem->itemType) {
      case ItemType::TreasureBox: DragBlockManager::islandTreasureBox[questKey] = attachedItem; break;
      case ItemType::MagicTower:
        DragBlockManager::globalMagicTower = attachedItem;
        ShowTowerLevel(*attachedItem);
        break;
      case ItemType::MineCave: DragBlockManager::mineCave = attachedItem; break;
      default: break;
    }
  }
  // With a required id of 0 the drag flag is left as it is.
  if (unlockedToMovable && attachedItem && unlockRequiredId != 0) {
    BoardPickable::SetDisableDragPick(attachedItem->object(),
                                      !UserProfile::CheckIfUnlockOrRelic(unlockRequiredId));
  }
  if (isCollectedRemove && UserProfile::CheckIfUnlockOrRelic(questKey)) {
    object().SetActive(false);
    if (attachedItem && attachedItem->itemType == ItemType::TreasureBox) {
      DragBlockManager::islandTreasureBox.erase(questKey);
    }
    if (islandHolder) {
      // No longer sealed, the tile joins the free tiles at its next unlock.
      islandHolder->isSealedIsland = false;
      islandHolder->extraObject = nullptr;
      if (islandHolder->dragItem == attachedItem) islandHolder->dragItem = nullptr;
      islandHolder = nullptr;
    }
    if (attachedItem) Destroy(&attachedItem->object());
    // `InitSpecialBuilding` reads this after `Init` and skips a building without an item.
    attachedItem = nullptr;
  }
}

void SpecialBuilding::ShowTowerLevel(DragBlock& tower) {
  constexpr int kLastModel = 8;  // the higher levels keep the last tower
  const Ref<ModelRenderer> renderer =
      tower.visualContent ? tower.visualContent->GetComponent<ModelRenderer>() : nullptr;
  if (!renderer) return;
  // Level 0 loads `MagicTower0`, the site; level 11 is held at 8 and loads `MagicTower8`.
  const int level = std::clamp(UserProfile::GetBuildingLevel(ItemType::MagicTower), 0, kLastModel);
  renderer->SetModel(resources().Load<Model>(Format("Models/Building/MagicTower{}", level)));
}

int SpecialBuilding::GetRequiredUnlockTile() const {
  return unlockMilestone ? unlockMilestone->requireUnlockKey : -1;
}

void BuildingBlock::Describe(Type<BuildingBlock>& type) {
  type.Field("animations", &BuildingBlock::animations)
      .Field("buildingType", &BuildingBlock::buildingType)
      .Operation("OnClickBuilding", &BuildingBlock::OnClickBuilding);
}

void BuildingBlock::OnClickBuilding() {
  if (animations) animations->Restart("PopBuildingBlock");
}
