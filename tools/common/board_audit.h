// What is seen on each tile of the home islands, and whether the seen board, the board's index and the board
// map of the profile agree: for the journeys and the monkey.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "common/pilot.h"
#include "data/save/save_data_manager.h"
#include "data/vocabulary/item_keys.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"

namespace board_audit {

// Position key -> the template key seen there, drop boxes left out.
inline std::map<int, int> Seen(const Pilot& pilot) {
  std::map<int, int> seen;
  const engine::Json board = pilot.Board();
  for (const engine::Json& tile : board.array()) {
    const int key = static_cast<int>(tile.at("item").integer());
    if (key == 0 || key == ItemKeys::GeneratePrefabKey(ItemType::Box, 1)) continue;
    seen[ItemKeys::ConvertVectorToPositionKey(static_cast<int>(tile.at("x").integer()),
                                              static_cast<int>(tile.at("z").integer()))] = key;
  }
  return seen;
}

inline engine::Ref<IslandBlock> Tile(int positionKey) {
  const engine::Ref<DragBlockManager> manager = DragBlockManager::instance;
  return manager ? manager->islandGrid.Get(positionKey) : nullptr;
}

inline std::string Name(int positionKey) {
  const engine::Vec2 at = ItemKeys::ConvertPositionKeyToVector(positionKey);
  return engine::Format("({}, {})", at.x, at.y);
}

// Each way in which the three disagree, or in which an item is lost or doubled. Buildings are not indexed,
// and keep the template key that was saved for them.
inline std::vector<std::string> Disagreements(const Pilot& pilot) {
  using namespace engine;
  std::vector<std::string> faults;
  const std::map<int, int> seen = Seen(pilot);

  std::map<int, int> shown;  // items standing on each available tile
  std::map<int, bool> buildings;
  for (const Ref<DragBlock>& item : world().FindAll<DragBlock>()) {
    if (!item->object().activeInHierarchy()) continue;
    const int at = ItemKeys::ConvertVectorToPositionKey(&item->object());
    const Ref<IslandBlock> tile = Tile(at);
    if (!tile || !tile->isAvailable) continue;
    if (++shown[at] == 2) faults.push_back(Format("two items stand on {}", Name(at)));
    if (item->isBuilding) buildings[at] = true;
    if (tile->dragItem != item)
      faults.push_back(Format("{} shows an item that its tile does not hold", Name(at)));
  }

  std::map<int, int> indexed;
  for (const auto& [itemKey, levels] : DragBlockManager::dragItemMap) {
    for (const auto& [level, items] : levels) {
      for (const Ref<DragBlock>& item : items) {
        if (!item) {
          faults.push_back(Format("the index holds a destroyed item of key {}", itemKey));
          continue;
        }
        const int at = item->originalPositionKey;
        if (item->ItemKey() != itemKey || item->level != level)
          faults.push_back(Format("the index files the item on {} under a key it no longer has", Name(at)));
        if (!indexed.emplace(at, ItemKeys::GeneratePrefabKey(itemKey, level)).second)
          faults.push_back(Format("the index holds two items on {}", Name(at)));
      }
    }
  }
  for (const auto& [at, key] : seen) {
    if (buildings.contains(at)) continue;
    const auto found = indexed.find(at);
    if (found == indexed.end()) {
      faults.push_back(Format("{} shows {}, which the index lacks", Name(at), key));
    } else if (found->second != key) {
      faults.push_back(Format("{} shows {}, the index has {}", Name(at), key, found->second));
    }
  }
  for (const auto& [at, key] : indexed) {
    if (!seen.contains(at))
      faults.push_back(Format("the index has {} on {}, where none is seen", key, Name(at)));
  }

  const UserProfile& profile = SaveDataManager::GetProfile();
  for (const auto& [at, key] : seen) {
    const int* saved = profile.gridMap.Find(at);
    if (!saved) {
      faults.push_back(Format("{} shows {}, which the board map lacks", Name(at), key));
    } else if (*saved != key && !buildings.contains(at)) {
      faults.push_back(Format("{} shows {}, the board map has {}", Name(at), key, *saved));
    }
  }
  for (const auto& [at, key] : profile.gridMap) {
    const Ref<IslandBlock> tile = Tile(at);
    if (tile && tile->isAvailable && !seen.contains(at))
      faults.push_back(Format("the board map has {} on {}, where none is seen", key, Name(at)));
  }
  return faults;
}

}  // namespace board_audit
