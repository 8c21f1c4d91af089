// The board manager's tiles and index, and the searches for free tiles.
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/helpers/extensions.h"
#include "data/profile/user_profile.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"

using namespace engine;

void DragBlockManager::Describe(Type<DragBlockManager>& type) {
  type.Field("THRESHOLD_DISTANCE_FLY_TO_BLOCK", &DragBlockManager::THRESHOLD_DISTANCE_FLY_TO_BLOCK)
      .Field("highlightRef", &DragBlockManager::highlightRef)
      .Field("mergeEffectRef", &DragBlockManager::mergeEffectRef)
      .Field("dragMovingHighlight", &DragBlockManager::dragMovingHighlight)
      .Field("dragMovingHighlight_Green", &DragBlockManager::dragMovingHighlight_Green)
      .Field("AutoMergeList", &DragBlockManager::AutoMergeList);
}

void DragBlockManager::OnCreate() { instance = this; }

// The item index, the troop set, the treasure boxes, the mine cave and the magic tower are static,
// so without this clearing the next board would still find the items of the old one.
void DragBlockManager::OnDestroy() {
  dragItemMap.clear();
  allTroopBlocks.clear();
  availableIslandList.clear();
  islandGrid.clear();
  allHeroItems.clear();
  islandTreasureBox.clear();
  mineCave = nullptr;
  globalMagicTower = nullptr;
  instance = nullptr;
}

// Needs a live manager, since instance is read without a check. The list drives counts and full
// scans, the grid the lookups by position, so a tile has to go into both.
void DragBlockManager::AddAvailableIsland(IslandBlock& island) {
  DragBlockManager& manager = *instance;
  const Ref<IslandBlock> tile = island;
  if (std::find(manager.availableIslandList.begin(), manager.availableIslandList.end(), tile) ==
      manager.availableIslandList.end()) {
    manager.availableIslandList.push_back(tile);
  }
  manager.islandGrid.insert({ItemKeys::ConvertVectorToPositionKey(&island.object()), tile});
}

Ref<IslandBlock> DragBlockManager::GetIslandByPosition(int x, int z) {
  if (!instance) return nullptr;
  return instance->islandGrid.Get(ItemKeys::ConvertVectorToPositionKey(x, z));
}

Ref<IslandBlock> DragBlockManager::GetIslandByIndex(int x, int z, bool needEmpty, bool needAvailable) const {
  const Ref<IslandBlock> tile = islandGrid.Get(ItemKeys::ConvertVectorToPositionKey(x, z));
  if (!tile || (needAvailable && !tile->isAvailable) || (needEmpty && !tile->IsFree())) return nullptr;
  return tile;
}

// Walks outward by the x offset i, up to 3, with a z offset j of up to i + 1 but no more than 3.
// The first free and available tile in that order wins, and null means that none was found.
Ref<IslandBlock> DragBlockManager::FindNearestFreeSpace(int x, int z, bool skipCenter) const {
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; j <= std::min(i + 1, 3); ++j) {
      if (skipCenter && i == 0 && j == 0) continue;
      // Tries the four mirrored offsets: from (5, 5) with i = 1 and j = 2 these are (6, 7), (6,
      // 3), (4, 7) and (4, 3). A zero offset only repeats a tile.
      for (const auto& [dx, dz] : {std::pair{i, j}, {i, -j}, {-i, j}, {-i, -j}}) {
        if (const Ref<IslandBlock> tile = GetIslandByIndex(x + dx, z + dz, true, true)) return tile;
      }
    }
  }
  return nullptr;
}

Ref<IslandBlock> DragBlockManager::FindNearestFreeSpace(const DragBlock& item, bool skipCenter) const {
  // Searches around the item's home position, not the place where a drag may be holding it now.
  return FindNearestFreeSpace(RoundToInt(item.originalPosition.x), RoundToInt(item.originalPosition.z),
                              skipCenter);
}

Ref<IslandBlock> DragBlockManager::GetFreeIslandOnScreen() {
  if (!instance) return nullptr;
  const Ref<MainCamera> holder = MainCamera::instance;
  if (holder && holder->mainCamera) {
    const Vec3 centre = ExtensionMethods_Camera::ScreenOnPlane(*holder->mainCamera);
    if (const Ref<IslandBlock> near =
            instance->FindNearestFreeSpace(RoundToInt(centre.x), RoundToInt(centre.z), false)) {
      return near;
    }
  }
  // With no camera, or nothing free around the middle, the first free tile in order of
  // registration is taken, which may lie off screen.
  for (const Ref<IslandBlock>& tile : instance->availableIslandList) {
    if (tile && tile->isAvailable && tile->IsFree()) return tile;
  }
  return nullptr;
}

int DragBlockManager::CountEmptyIsland() {
  if (!instance) return 0;
  // The same test as the fallback scan of GetFreeIslandOnScreen, so a count above zero means that
  // it will find a tile.
  return static_cast<int>(std::count_if(
      instance->availableIslandList.begin(), instance->availableIslandList.end(),
      [](const Ref<IslandBlock>& tile) { return tile && tile->isAvailable && tile->IsFree(); }));
}

void DragBlockManager::AssignDragBlockToIsland(int positionKey, DragBlock& item) {
  const Ref<IslandBlock> tile = instance ? instance->islandGrid.Get(positionKey) : nullptr;
  if (!tile) return;
  item.transform().SetPosition(tile->movable->transform().position());
  item.AssignIslandPositionKey(*tile);
  if (tile->deco) tile->deco->SetActive(false);
}

// Finds the tile through the item's originalPositionKey, which must be set before the call; a key
// without a tile changes nothing.
void DragBlockManager::RegisterItemToIsland(DragBlock& item) {
  if (!instance) return;
  if (const Ref<IslandBlock> tile = instance->islandGrid.Get(item.originalPositionKey)) tile->dragItem = item;
}

// Files the item under its present key and level. Take it out before either changes: an item filed
// at level 1 and then raised to 2 would be looked for among level 2, and its old entry would stay.
void DragBlockManager::AddToIndex(DragBlock& item) {
  if (item.isBuilding) return;
  dragItemMap[item.ItemKey()][item.level].insert(&item);
  if (ItemKeys::CheckIfFriendlyUnit(item.ItemKey())) allTroopBlocks.insert(&item);
}

void DragBlockManager::RemoveFromIndex(DragBlock& item) {
  if (auto* levels = dragItemMap.Find(item.ItemKey())) {
    if (auto* items = levels->Find(item.level)) items->erase(&item);
  }
  allTroopBlocks.erase(&item);
}

void DragBlockManager::RemoveFromIslandAndMemory(DragBlock& item) {
  item.object().SetActive(false);
  item.ClearLinkWall();
  // The tile is emptied only if it still holds this very item; another may have taken the place
  // meanwhile.
  if (item.myIsland && item.myIsland->dragItem.get() == &item) item.myIsland->RemoveItem();
  RemoveFromIndex(item);
  if (instance) instance->listOfHighlightBlocks.erase(&item);
  // Drops the item from the profile but does not write the save; callers such as Equip and Fed
  // schedule that afterwards.
  UserProfile::RemoveGridItem(item);
  Destroy(&item.object());
}

// The cave, the tower and the boxes come from their own references, and specificKey matters only
// for a box. For other types the grid is scanned and the first tile holding that type answers.
Ref<DragBlock> DragBlockManager::GetTargetHeroOrBuilding(ItemType itemType, int specificKey) {
  switch (itemType) {
    case ItemType::MineCave: return mineCave;
    case ItemType::MagicTower: return globalMagicTower;
    case ItemType::TreasureBox: {
      const auto found = islandTreasureBox.find(specificKey);
      return found == islandTreasureBox.end() ? nullptr : found->second;
    }
    default: break;
  }
  if (!instance) return nullptr;
  for (const auto& [key, tile] : instance->islandGrid) {
    if (tile && tile->dragItem && tile->dragItem->itemType == itemType) return tile->dragItem;
  }
  return nullptr;
}

void DragBlockManager::AddHeroItems(DragBlock& item) { allHeroItems.push_back(&item); }

Ref<DragBlock> DragBlockManager::FindHeroItemById(int itemKey) {
  for (const Ref<DragBlock>& item : allHeroItems) {
    if (item && item->ItemKey() == itemKey) return item;
  }
  return nullptr;
}

// Heroes are skipped here, and buildings never enter the index, so neither is touched. The given
// item also keeps its state; null spares none.
void DragBlockManager::SetVisibleAllItems(const DragBlock* item, bool enable) {
  for (auto& [key, levels] : dragItemMap) {
    if (ItemKeys::CheckIfHero(key)) continue;
    for (auto& [level, items] : levels) {
      for (const Ref<DragBlock>& each : items) {
        if (each && each.get() != item) each->object().SetActive(enable);
      }
    }
  }
}

void DragBlockManager::MoveToClosestFreeBlock() {
  if (!targetBlock) return;
  const Vec3 from = targetBlock->transform().position();
  Ref<IslandBlock> closest;
  float best = 0;
  for (const Ref<IslandBlock>& tile : availableIslandList) {
    if (!tile) continue;
    const float distance = glm::distance(from, tile->movable->transform().position());
    // The first tile is taken whatever its distance, so the starting 0 in best is never compared.
    // On a tie the earlier tile stays.
    if (!closest || distance < best) {
      closest = tile;
      best = distance;
    }
  }
  // Only the transform glides, over a tenth of a second; the item's position key and the tiles'
  // dragItem are not changed here.
  if (closest) tween::Move(targetBlock, closest->movable->transform().position(), 0.1f);
}
