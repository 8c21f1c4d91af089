// Board tests that touch the screen: the small board of BoardTest seen by a board camera with its picking,
// and the markers of a drag.
#pragma once

#include "board/input/board_touch.h"
#include "buildings/details/building_details.h"
#include "engine/scene/template.h"
#include "platform/screen/main_camera.h"
#include "support/board/board_test.h"

class TouchBoardTest : public BoardTest {
 protected:
  TouchBoardTest() {
    engine::RegisterComponents<TouchCamera, BoardPicking, BoardTouchInput, MainCamera, SuperBase,
                               UI_BuildingDetails>();
    AddContent(R"(
# A tapped building opens its details.
clip Clips/Pop_BuildingDetails length=0.3
clip Clips/Hide_BuildingDetails length=0.2
template Prefabs/KY_BuildingDetails
  ClipPlayer playOnEnable=false clips=Pop_BuildingDetails,Hide_BuildingDetails
  UI_BuildingDetails movingPart=Body animations=.
  object Body active=false

template Test/Marker
  object Glow
template Prefabs/DefenceFlag
template Battle/LinkWallObj
  SuperBase myObj=A,B
  object A
  object B

for name key in MagicBook,1108 EvilWitcher,1258
  for level in 1..3
    template DragItem/{key}{level} tag=DragItem layer=9
      DragBlock itemType={name} level={level} visualContent=Visual
      BoardPickable
      BoxCollider center=0,.3,0 size=.84,.6,.84
      object Visual
)");
    const engine::Ref<engine::Object> rig = Spawn(R"(
  object Rig rotation=0,45,0 position=2,0,2
    object Eye position=0,78,-78 rotation=45,0,0
      Camera fieldOfView=10
      TouchGestures
      TouchCamera boundaryMin=-6,-6 boundaryMax=6,6
      BoardPicking layers=9
      BoardTouchInput
      MainCamera mainCamera=.
)");
    camera = rig->GetComponentInChildren<TouchCamera>();
    manager->highlightRef = engine::LoadTemplate("Test/Marker");
    manager->dragMovingHighlight = Spawn("  object Normal\n");
    manager->dragMovingHighlight_Green = Spawn("  object Green\n");
    manager->dragMovingHighlight->SetActive(false);
    manager->dragMovingHighlight_Green->SetActive(false);
    Frames();
  }

  engine::Vec2 ScreenOf(engine::Vec3 point) const {
    return engine::Vec2(camera->camera().WorldToScreen(point));
  }
  engine::Vec2 ScreenOf(int x, int z) const { return ScreenOf(engine::Vec3(x, 0, z)); }
  void TapTile(int x, int z) { Tap(ScreenOf(x, z)); }
  // Takes up the item of the tile at `from` and lets go of it at `to`, carried at its own height.
  void Drag(engine::Vec3 from, engine::Vec3 to) {
    from.y = to.y =
        At(engine::RoundToInt(from.x), engine::RoundToInt(from.z))->movable->transform().position().y;
    Press(ScreenOf(from));
    MoveTo(ScreenOf(to), 8);
    Release();
  }
  void Drag(int x1, int z1, int x2, int z2) { Drag(engine::Vec3(x1, 0, z1), engine::Vec3(x2, 0, z2)); }

  // The template key of the item seen on the tile, or 0; "2 items" and the like when more stand there.
  std::string Seen(int x, int z) const {
    std::vector<int> keys;
    for (const engine::Ref<DragBlock>& item : engine::world().FindAll<DragBlock>()) {
      const engine::Vec3 at = item->transform().position();
      if (engine::RoundToInt(at.x) == x && engine::RoundToInt(at.z) == z)
        keys.push_back(ItemKeys::GeneratePrefabKey(item->ItemKey(), item->level));
    }
    if (keys.size() > 1) return engine::Format("{} items", keys.size());
    return std::to_string(keys.empty() ? 0 : keys.front());
  }
  std::string Saved(int x, int z) const {
    return std::to_string(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(x, z)));
  }

  // Once all is at rest, what each tile shows is what it holds and what the board map and the index say.
  void ExpectBoardAgrees() {
    Seconds(1);
    std::size_t onTiles = 0;
    for (const engine::Ref<IslandBlock>& tile : manager->availableIslandList) {
      const engine::Vec2 at = ItemKeys::ConvertPositionKeyToVector(tile->PositionKey);
      const int x = engine::RoundToInt(at.x), z = engine::RoundToInt(at.y);
      const std::string held =
          tile->dragItem
              ? std::to_string(ItemKeys::GeneratePrefabKey(tile->dragItem->ItemKey(), tile->dragItem->level))
              : "0";
      EXPECT_EQ(Seen(x, z), held) << "at " << x << ", " << z;
      EXPECT_EQ(Saved(x, z), held) << "at " << x << ", " << z;
      if (tile->dragItem && !tile->dragItem->isBuilding) {
        ++onTiles;
        EXPECT_TRUE(DragBlockManager::dragItemMap.at(tile->dragItem->ItemKey())
                        .at(tile->dragItem->level)
                        .contains(tile->dragItem));
      }
    }
    std::size_t indexed = 0;
    for (const auto& [key, levels] : DragBlockManager::dragItemMap) {
      for (const auto& [level, items] : levels) indexed += items.size();
    }
    EXPECT_EQ(indexed, onTiles) << "the index holds only what stands on the tiles";
  }

  engine::Ref<TouchCamera> camera;
};
