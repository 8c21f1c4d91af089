/*
 * Checks the board's bookkeeping: the search for a free tile, the index of items, the saved grid,
 * and tiles that join the board as they unlock. Placing or removing an item touches several
 * records at once, namely the tile, the static maps of DragBlockManager and the profile's gridMap,
 * so the tests compare them after each change. The static maps are reached without an instance.
 */
#include "board/effects/map_effects.h"
#include "support/board/board_test.h"

using namespace engine;

namespace {

using BoardIndexTest = BoardTest;

TEST_F(BoardIndexTest, TheProbeSearchesRingsInItsOwnOrderAndSkipsBoxesAndItems) {
  Tiles(0, 0, 4, 4);
  // The centre, then (0, +1), (0, -1), then the ring of x +-1 with z 0, +-1, +-2.
  EXPECT_EQ(manager->FindNearestFreeSpace(2, 2, false), At(2, 2));
  // The last argument leaves out the centre, so the search starts with the first neighbour
  // although (2, 2) is free.
  EXPECT_EQ(manager->FindNearestFreeSpace(2, 2, true), At(2, 3));
  Put(10031, 2, 3);
  EXPECT_EQ(manager->FindNearestFreeSpace(2, 2, true), At(2, 1));
  Put(10031, 2, 1);
  EXPECT_EQ(manager->FindNearestFreeSpace(2, 2, true), At(3, 2));

  // (0, +-2) is never probed.
  for (int x = 0; x <= 4; ++x) {
    for (int z = 0; z <= 4; ++z) {
      // Fills every tile that is still free except (2, 4); (2, 3) and (2, 1) already hold an item
      // and are passed over.
      if (At(x, z)->IsFree() && !(x == 2 && z == 4)) Put(10031, x, z);
    }
  }
  EXPECT_EQ(DragBlockManager::CountEmptyIsland(), 1);
  // One tile is free, but it lies at offset (0, +2) from the centre, so the probe finds nothing
  // while the count and the screen search still see it.
  EXPECT_EQ(manager->FindNearestFreeSpace(2, 2, false), nullptr);
  EXPECT_EQ(DragBlockManager::GetFreeIslandOnScreen(), At(2, 4)) << "the first free tile, without a camera";
}

TEST_F(BoardIndexTest, ItemsJoinTheIndexOnceAndLeaveItWithTheirTile) {
  Tiles(0, 0, 2, 0);
  DragBlock& wood = Put(10033, 0, 0);
  // This extra call must not enter the item twice; the set for level 3 still has size 1.
  wood.Init();
  DragBlock& castle = Put(8012, 1, 0);
  DragBlock& rabbit = Put(12502, 2, 0);
  EXPECT_EQ(DragBlockManager::dragItemMap.at(ItemType::Wood).at(3).size(), 1u);
  EXPECT_FALSE(DragBlockManager::dragItemMap.contains(ItemType::Castle)) << "buildings are not indexed";
  EXPECT_TRUE(DragBlockManager::allTroopBlocks.contains(&rabbit));
  EXPECT_EQ(DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle), &castle);
  // No piece of this type is on the board, so the lookup gives null.
  EXPECT_EQ(DragBlockManager::GetTargetHeroOrBuilding(ItemType::TreasureBox, 1503), nullptr);
  // The profile keeps the item's id under a key made from its position, and the removal below must
  // clear that entry too.
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(0, 0)), 10033);

  DragBlockManager::RemoveFromIslandAndMemory(wood);
  DragBlockManager::RemoveFromIslandAndMemory(rabbit);
  Frames();
  EXPECT_TRUE(DragBlockManager::dragItemMap.at(ItemType::Wood).at(3).empty()) << "the level stays, empty";
  EXPECT_TRUE(DragBlockManager::allTroopBlocks.empty());
  EXPECT_TRUE(At(0, 0)->IsFree());
  EXPECT_FALSE(profile().gridMap.contains(ItemKeys::ConvertVectorToPositionKey(0, 0)));
}

TEST_F(BoardIndexTest, ASaleSavesTheBoardWithoutTheItem) {
  Tiles(0, 0, 0, 0);
  TutorFlags::Tutorial_LockSaveInternal = false;
  profile().userCoin = 10;
  DragBlock& wood = Put(10033, 0, 0);
  wood.DoSellMe();
  // The sale adds 9 coins to the 10 set above.
  EXPECT_EQ(profile().userCoin, 19);
  // Read back from the save, so the checks below show that the sale was written out and not just
  // applied in memory.
  const std::optional<UserProfile> onDisk = saved();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->userCoin, 19);
  EXPECT_FALSE(onDisk->gridMap.contains(ItemKeys::ConvertVectorToPositionKey(0, 0)));
  EXPECT_TRUE(At(0, 0)->IsFree());
}

TEST_F(BoardIndexTest, TilesRiseThroughTheWaterAndJoinTheBoardAtStepFive) {
  RegisterComponents<IslandBlock>();
  const Vec3 at(5, 0, 5);
  IslandBlock& tile =
      *Instantiate(*LoadTemplate("Test/Tile"), at, Quat(1, 0, 0, 0))->GetComponent<IslandBlock>();
  // False means that the tile has not joined the board: at step 4 it is neither available nor
  // found by At.
  EXPECT_FALSE(tile.AssignUnlockStep(4, false, false));
  EXPECT_FALSE(tile.isAvailable);
  EXPECT_EQ(At(5, 5), nullptr);
  Seconds(0.5f);
  EXPECT_NEAR(tile.movable->transform().localPosition().y, -0.5f, 1e-4f);
  // A step beyond the last is cut to 5, so 7 completes the tile and the call returns true.
  EXPECT_TRUE(tile.AssignUnlockStep(7, false, false));
  EXPECT_EQ(tile.currentUnlockStep, 5);
  EXPECT_EQ(At(5, 5), &tile);
  Seconds(0.5f);
  EXPECT_NEAR(tile.movable->transform().localPosition().y, tile.unlockedHeight, 1e-4f);
  EXPECT_LE(std::abs(tile.unlockedHeight), 0.015f);
  // Lower steps lie deeper: -2.36 at step 1, -0.5 at step 4, and close to 0 once unlocked.
  EXPECT_NEAR(tile.WaterHeight(1), -2.36f, 1e-4f);
}

}  // namespace
