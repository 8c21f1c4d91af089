// What the drop, the merge and the swap share: the points of tiles, the template keys and defenders' marks
// that move with items, and which items a drop may land on.
#pragma once

#include <algorithm>

#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"

struct TileMoves {
  static constexpr int kBoardItemLayer = 9;

  static engine::Vec3 SurfaceOf(const IslandBlock& tile) { return tile.movable->transform().position(); }
  static bool TutorialOver() { return UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep; }

  // What the board map holds at the item's tile, or else the item's own template key.
  static int SavedKeyOf(DragBlock& item) {
    return SaveDataManager::GetProfile().gridMap.Get(item.originalPositionKey,
                                                     ItemKeys::GeneratePrefabKey(item.ItemKey(), item.level));
  }

  // Takes the defenders' mark off a tile; true when it had one.
  static bool TakeMark(int positionKey) {
    return std::erase(SaveDataManager::GetProfile().defencePosKeyMap, positionKey) > 0;
  }
  static void AddMark(int positionKey) {
    std::vector<int>& marks = SaveDataManager::GetProfile().defencePosKeyMap;
    if (std::ranges::find(marks, positionKey) == marks.end()) marks.push_back(positionKey);
  }

  // Shown, and neither flying in nor waiting to be revealed nor merged away: an item that a drop or an
  // automatic merge may take.
  static bool Settled(const DragBlock& item) {
    const engine::Ref<BoardPickable> pickable = item.GetComponent<BoardPickable>();
    return item.object().activeInHierarchy() &&
           (!pickable || (pickable->running() && !pickable->isDisableDragPick));
  }
};
