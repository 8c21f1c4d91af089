// The fixture of tests of the board's rules on a small board of its own, without the home scene.
#pragma once

#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "support/profile_test.h"

class BoardTest : public ProfileTest {
 protected:
  BoardTest() {
    engine::RegisterComponents<DragBlockManager, DragBlockFactory, DragBlock, IslandBlock, DropItemManager,
                               BoardPickable>();
    AddContent(R"(
template Test/Tile
  IslandBlock movable=Movable deco=Movable/Deco
  object Movable
    object Deco

for name key levels in Wood,1003,8 Rock,1005,8 Villager,1200,1 Rod,1101,1 RabbitWarrior,1250,3 Wall,1300,1 Castle,801,8
  for level in 1..{levels}
    template DragItem/{key}{level} tag=DragItem layer=9
      DragBlock itemType={name} level={level} visualContent=Visual
      BoardPickable
      BoxCollider center=0,.3,0 size=.84,.6,.84
      when {key == 801}
        DragBlock isBuilding=true
      object Visual

template DragItem/70001 tag=DragItem layer=9
  DragBlock itemType=ArcherFox visualContent=Visual
  BoardPickable
  BoxCollider center=0,.3,0 size=.84,.6,.84
  object Visual
)");
    manager = *Spawn("  DragBlockManager\n")->GetComponent<DragBlockManager>();
    factory = *Spawn("  DragBlockFactory\n")->GetComponent<DragBlockFactory>();
    drops = *Spawn("  DropItemManager\n")->GetComponent<DropItemManager>();
  }

  // An unlocked tile of the board at (x, z).
  IslandBlock& Tile(int x, int z) {
    const engine::Vec3 at(x, 0, z);
    IslandBlock& island =
        *engine::Instantiate(*engine::LoadTemplate("Test/Tile"), at, engine::Quat(1, 0, 0, 0))
             ->GetComponent<IslandBlock>();
    island.AssignUnlockStep(5, false, true);
    return island;
  }
  // The tiles of a rectangle.
  void Tiles(int x0, int z0, int x1, int z1) {
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) Tile(x, z);
    }
  }
  // An item of that template key on the tile at (x, z), as the home scene places a saved one.
  DragBlock& Put(int prefabKey, int x, int z) {
    engine::Ref<DragBlock> item = factory->CreateDragBlock(prefabKey);
    DragBlockManager::AssignDragBlockToIsland(ItemKeys::ConvertVectorToPositionKey(x, z), *item);
    item->Init();
    UserProfile::RegisterGridItem(*item);
    return *item;
  }
  engine::Ref<IslandBlock> At(int x, int z) { return DragBlockManager::GetIslandByPosition(x, z); }

  engine::Ref<DragBlockManager> manager;
  engine::Ref<DragBlockFactory> factory;
  engine::Ref<DropItemManager> drops;
};
