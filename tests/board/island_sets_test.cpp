/*
 * Builds a small scene of island tiles and checks how they rise, receive bonus items and enter the
 * saved board. The profile is the shared state: a test sets the tutorial step, castle level and
 * tile count there, and Build or Rebuild derives the scene from them. Merges then drives the
 * banner, which raises the blocks in list order, while IslandBlock_Mother opens the milestone,
 * cave, farm, ship and barrack groups. Tiles that have joined the board are looked up by position
 * in DragBlockManager, and saved items are read back from the profile's gridMap.
 */
#include "board/islands/island_sets.h"
#include "battle/ship/ship_point.h"
#include "board/input/board_touch.h"
#include "board/islands/merge_score.h"
#include "support/board/board_test.h"

using namespace engine;

namespace {

// A small island set on the board: 30 first tiles (x 0..5, z 0..4), ten that merges raise along z = -1 and
// x = 6, a cave and a farm island, two milestone groups, a group that the barrack opens, and the ship.
class IslandSetTest : public BoardTest {
 protected:
  IslandSetTest() {
    // The content below names these component types, so they are registered before any template is
    // instantiated.
    RegisterComponents<IslandBlock_Mother, IslandMilestone, IslandFreeUnlocks, SpecialBuilding,
                       MergeScoreManager, MyIslandFlag, KY_ShipPoint, BoardPickable, FontPro>();
    // Item keys end in the level: 8020 is Farm at level 0, 8061 is Ship at level 1. The order
    // under "blocks" is the order in which merges raise tiles, so Block(0) stands at (0, -1) and
    // Block(3) at (3, -1), which has Wood 3 of its own.
    AddContent(R"(
clip Clips/PopupEffectUnlockBar
  scale 0: 1  .2: 1.2  .4: 1
clip Clips/PopUnlockBar
  scale 0: 1  .3: 1.4  .6: 1

for key type level in 14001,Hammer,1 8020,Farm,0 8061,Ship,1
  template DragItem/{key}
    DragBlock itemType={type} level={level} visualContent=Visual
    when {type} not Hammer
      DragBlock isBuilding=true
    object Visual

# A bonus item as the scene places it, on a tile of its own.
define bonus type level
  IslandBlock bonusItem=Movable/Bonus
  edit Movable
    object Bonus
      DragBlock itemType={type} level={level} visualContent=Visual
      BoardPickable
      object Visual

define tile x z
  object Tile_{x}_{z} : Test/Tile position={x},0,{z}

template Test/Islands
  IslandBlock_Mother shipIsland=Tile_0_-3 KYShipPoint=ShipPoint shipPoint=ShipPoint
    initialIslands
      for x in 0..5
        for z in 0..4
          item Tile_{x}_{z}
    blocks
      for x z in 0,-1 1,-1 2,-1 3,-1 4,-1 5,-1 6,0 6,1 6,2 6,3
        item Tile_{x}_{z}
    caveIslands Tile_0_6 Tile_1_6
    farmIslands Tile_3_6 Tile_4_6 Tile_5_6
    milestoneIslands ByTiles ByBoss
    allFreeIslands ByBarrack
    specialBuildings Tile_0_6/Movable/MineCave
  for x in 0..5
    for z in 0..4
      use tile {x} {z}
  for x z in 0,-1 1,-1 2,-1 4,-1 5,-1 6,0 6,1 6,2 6,3
    use tile {x} {z}
  use tile 3 -1
    use bonus Wood 3
  use tile 0 6
    IslandBlock isSealedIsland=true
    edit Movable
      object MineCave
        SpecialBuilding attachedItem=. islandHolder=Tile_0_6
        DragBlock itemType=MineCave isBuilding=true visualContent=Visual
        BoardPickable
        object Visual
  use tile 1 6
    use bonus Wood 2
  use tile 3 6
    use bonus Hammer 1
  for x in 4 5
    use tile {x} 6
  object ByTiles
    IslandMilestone memberIslands=Tile_7_0,Tile_7_1 unlockType=UnlockTile requireUnlockKey=10
    use tile 7 0
    use tile 7 1
      use bonus Wood 4
  object ByBoss
    IslandMilestone memberIslands=Tile_8_0 displayType=CastleLevel requireDisplayKey=3
    IslandMilestone unlockType=KillTarget requireUnlockKey=15001
    use tile 8 0
  object ByBarrack
    IslandFreeUnlocks memberIslands=Tile_9_0 requiredBuilding=Barrack requiredUnlockLevel=1
    use tile 9 0
  use tile 0 -3
  object ShipPoint position=0,-.5,-3
    KY_ShipPoint parentHere=Carrier
    object Carrier

template Test/Banner
  MergeScoreManager unlockBanner=Banner currentBar=Banner/Bar unlockBarCanvas=Banner animations=Banner
  object Banner
    CanvasGroup
    ClipPlayer playOnEnable=false clips=PopupEffectUnlockBar,PopUnlockBar
    object Bar
      Image
)");
    // These defaults need ten merges for a tile. The 30 equals the 6 by 5 initial islands, so
    // Build raises no block until a test increases the count.
    profile().introStep = 14;
    profile().unlockedTiles = 30;
    SetCastle(2);
  }

  // Sets the island set up from the profile, as the home scene's build does with the first tiles and those
  // already raised.
  void Build() {
    islands = *Instantiate("Test/Islands")->GetComponent<IslandBlock_Mother>();
    banner = *Instantiate("Test/Banner")->GetComponent<MergeScoreManager>();
    // The new objects go through a frame before the set-up calls below use them.
    Frames();
    islands->InitSpecialBuilding();
    // Step 5 is the risen state. Step 4 is the wait just under the water, and 0 is where tiles
    // beyond the waiting window stay.
    for (const Ref<IslandBlock>& tile : islands->initialIslands) tile->AssignUnlockStep(5, false, true);
    // The count includes the first 30 tiles. With 34 unlocked, blocks 0 to 3 are raised; with 41
    // the difference is 11 and is capped at the ten blocks. A negative difference raises none.
    const int raised = std::min(profile().unlockedTiles - 30, static_cast<int>(islands->blocks.size()));
    for (int i = 0; i < raised; ++i) islands->blocks[i]->AssignUnlockStep(5, true, true);
    // The banner goes to the tile after those raised, so this call follows the loops.
    banner->RefreshNextUnlock();
  }
  // Ends the scene and builds it again from the same profile.
  void Rebuild() {
    // Both references may be null, since a test can call Rebuild without a Build before it.
    if (islands) Destroy(&islands->object());
    if (banner) Destroy(&banner->object());
    // The manager is replaced as well, so the new scene registers its tiles and items with a fresh
    // one.
    Destroy(&manager->object());
    // The destruction gets a frame to finish before the new manager is spawned, so that old and
    // new do not overlap.
    Frames();
    manager = *Spawn("  DragBlockManager\n")->GetComponent<DragBlockManager>();
    Build();
  }

  static void SetCastle(int level) { UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, level); }
  // One CreateScore call stands for the score of one merge. No items are merged, so only the
  // banner and the tiles it raises change.
  void Merges(int count) {
    for (int i = 0; i < count; ++i) banner->CreateScore(Vec3(0));
  }
  IslandBlock& Block(int index) { return *islands->blocks[index]; }
  // Returns the saved item key for the tile's position, or 0 when nothing is saved there.
  static int SavedAt(const IslandBlock& tile) { return profile().gridMap.Get(tile.PositionKey, 0); }

  Ref<IslandBlock_Mother> islands;
  Ref<MergeScoreManager> banner;
};

// The castle's level, the tutorial step and the merge lesson each change the number of merges a
// tile needs. At step 14, for example, castle level 2 needs ten and level 1 five.
TEST_F(IslandSetTest, MergesFillTheBannerAndATenthOfTheWayRaisesTheNextTile) {
  struct Case {
    int introStep;
    int castle;
    bool lesson;
    int merges;  // to raise a tile
  } cases[] = {
      {14, 2, false, 10}, {14, 1, false, 5}, {12, 1, false, 4}, {5, 1, true, 1}, {12, 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "intro step " << c.introStep << ", castle " << c.castle);
    // Progress from the case before would shift the count, so the profile is reset before the
    // scene is rebuilt from it.
    profile().introStep = c.introStep;
    profile().unlockedTiles = 30;
    profile().nextUnlockMerge = 0;
    SetCastle(c.castle);
    TutorFlags::Tutor_TeachMergeItemNow = c.lesson;
    Rebuild();
    // One merge short of the threshold. For the case that needs a single merge this is zero, and
    // the checks then see the scene as built.
    Merges(c.merges - 1);
    EXPECT_FALSE(Block(0).IsUnlocked());
    EXPECT_EQ(Block(0).currentUnlockStep, 4) << "it waits just under the water";
    EXPECT_EQ(profile().unlockedTiles, 30);
    Merges(1);
    EXPECT_TRUE(Block(0).IsUnlocked());
    EXPECT_EQ(profile().unlockedTiles, 31);
    EXPECT_EQ(profile().nextUnlockMerge, 0) << "what goes beyond the threshold is dropped";
    EXPECT_EQ(DragBlockManager::GetIslandByPosition(0, -1), &Block(0));
  }
  // The flag is static and outlives this test, so it is put back for those that follow.
  TutorFlags::Tutor_TeachMergeItemNow = false;
}

TEST_F(IslandSetTest, TheBannerStandsOverTheNextTileAndGoesAtTheCastlesLimit) {
  Build();
  Merges(9);
  EXPECT_FLOAT_EQ(banner->currentBar->fillAmount, 0.9f);
  // The banner hangs one unit above the next tile: (0, 0, -1) gives (0, 1, -1), and after the
  // raise it moves on to x = 1.
  EXPECT_THAT(banner->unlockBanner->transform().position(), IsNear(Vec3(0, 1, -1)));
  Merges(1);
  EXPECT_THAT(banner->unlockBanner->transform().position(), IsNear(Vec3(1, 1, -1)));
  EXPECT_FLOAT_EQ(banner->currentBar->fillAmount, 0);
  EXPECT_TRUE(banner->animations->IsPlaying("PopUnlockBar"));

  // Castle level 0 allows 20 tiles with the tutorial's 11.
  SetCastle(0);
  // With 31 tiles against a limit of 20, ten more merges raise nothing, leave no progress behind
  // and the banner is switched off.
  Merges(10);
  EXPECT_EQ(profile().unlockedTiles, 31);
  EXPECT_EQ(profile().nextUnlockMerge, 0);
  EXPECT_FALSE(banner->unlockBanner->activeSelf());
  EXPECT_FALSE(Block(1).IsUnlocked());
}

TEST_F(IslandSetTest, BeforeStepEightTheBannerIsThereButUnseenAndDoesNotPop) {
  profile().introStep = 7;
  SetCastle(1);
  Build();
  EXPECT_TRUE(banner->unlockBanner->activeSelf());
  // The object stays active and is hidden through the canvas alpha, so merges still count: at
  // castle level 1 four of them raise a tile here.
  EXPECT_EQ(banner->unlockBarCanvas->alpha, 0);
  Merges(4);
  EXPECT_EQ(profile().unlockedTiles, 31);
  EXPECT_FALSE(banner->animations->IsPlaying("PopUnlockBar"));
}

TEST_F(IslandSetTest, TheNextTilesWaitInTheWaterWithTheirBonusItemsOffTheBoard) {
  for (const auto& [introStep, shown] : {std::pair{13, 3}, {14, 5}}) {
    profile().introStep = introStep;
    Rebuild();
    // Seven tiles reach past the wider window of five, so the check also covers tiles that must
    // still be at step 0.
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Block(i).currentUnlockStep, i < shown ? 4 : 0)
          << "tile " << i << " at intro step " << introStep;
    }
  }
  // Tile 0 has wood from the table, tile 3 its own from the scene.
  for (const int index : {0, 3}) {
    // The loop above ended at step 14, so the window is five tiles wide and holds tile 3 as well
    // as tile 0.
    const Ref<DragBlock> waiting = Block(index).dragItem;
    ASSERT_TRUE(waiting) << index;
    EXPECT_TRUE(waiting->object().activeSelf());
    EXPECT_EQ(waiting->object().layer, 0) << "out of the picking's reach";
    // A waiting bonus exists in the scene but is not saved until its tile rises. Saving it earlier
    // would put an item on a tile the player does not have.
    EXPECT_EQ(SavedAt(Block(index)), 0);
  }
  EXPECT_TRUE(Block(3).dragItem->GetComponent<BoardPickable>()->isDisableDragPick);

  Merges(10);
  EXPECT_EQ(SavedAt(Block(0)), 10031);
  EXPECT_EQ(Block(0).dragItem->object().layer, 9);
  // Thirty merges at ten a tile raise tiles 1, 2 and 3. Tile 3 then saves its Wood 3 as 10033.
  for (int i = 0; i < 30; ++i) Merges(1);
  ASSERT_TRUE(Block(3).IsUnlocked());
  EXPECT_EQ(SavedAt(Block(3)), 10033);
  EXPECT_FALSE(Block(3).dragItem->GetComponent<BoardPickable>()->isDisableDragPick);
  // The position key recorded here marks the bonus as given, which the rebuild below relies on.
  EXPECT_TRUE(profile().addedIslandBonus.contains(Block(3).PositionKey));

  // Built again, the tile is up and the wood comes from the saved board alone: the scene's copy goes.
  Rebuild();
  Frames();
  EXPECT_EQ(Block(3).bonusItem, nullptr);
  EXPECT_EQ(Block(3).dragItem, nullptr);
}

TEST_F(IslandSetTest, ATileThatHoldsItsWaitingBonusIsGivenNoSecond) {
  Build();
  const Ref<DragBlock> waiting = Block(0).dragItem;
  ASSERT_TRUE(waiting);
  // Build has already refreshed the banner once. A second refresh must find the waiting item and
  // keep it.
  banner->RefreshNextUnlock();
  EXPECT_EQ(Block(0).dragItem, waiting);

  // The castle's upgrade and the welcome gift raise tiles of the window.
  EXPECT_EQ(DragIslandHelper::UnlockIslandVisual(Block(0)), waiting);
  EXPECT_EQ(DragIslandHelper::UnlockIslandVisual(Block(3)), Block(3).dragItem);
  // The map goes from type to level to the items registered. A duplicate on tile 0 would make this
  // 2.
  EXPECT_EQ(DragBlockManager::dragItemMap.at(ItemType::Wood).at(1).size(), 1u);
  EXPECT_EQ(SavedAt(Block(3)), 10033);
  EXPECT_TRUE(profile().addedIslandBonus.contains(Block(3).PositionKey));
  EXPECT_EQ(Block(3).bonusItem, nullptr);
}

// A group goes through two stages, displayed and then opened, and each has its own condition.
// ByBoss needs castle level 3 to be displayed and the key 15001 to open.
TEST_F(IslandSetTest, MilestonesShowByCastleLevelAndOpenByTilesOrAKilledBoss) {
  SetCastle(2);
  Build();
  // The argument is true when the call belongs to the scene's build and false during play.
  islands->CheckAndDisplayMilestone(true);
  const Ref<IslandMilestone> byTiles = islands->milestoneIslands[0];
  const Ref<IslandMilestone> byBoss = islands->milestoneIslands[1];
  EXPECT_TRUE(byTiles->isDisplayed);
  EXPECT_FALSE(byBoss->isDisplayed);
  EXPECT_TRUE(byBoss->object().activeSelf());
  EXPECT_EQ(byBoss->memberIslands[0]->currentUnlockStep, 0);

  // Shown and risen, but not yet the board's.
  IslandBlock& shown = *byTiles->memberIslands[1];
  EXPECT_EQ(shown.currentUnlockStep, 5);
  // A displayed group looks risen, yet a lookup by position must not find its tiles, or items
  // could be placed there before it opens.
  EXPECT_EQ(DragBlockManager::GetIslandByPosition(7, 1), nullptr);

  // 30 first tiles and a key of 10: the group opens at 41.
  profile().unlockedTiles = 40;
  Ref<IslandMilestone> opened;
  EXPECT_FALSE(islands->CheckAndDisplayMilestone(false, opened));
  profile().unlockedTiles = 41;
  EXPECT_TRUE(islands->CheckAndDisplayMilestone(false, opened));
  EXPECT_EQ(opened, byTiles);
  EXPECT_EQ(DragBlockManager::GetIslandByPosition(7, 1), &shown);
  EXPECT_EQ(SavedAt(shown), 10034);
  // The opened tile's position key is kept among the unlocked relics, so the opening outlasts the
  // scene.
  EXPECT_TRUE(UserProfile::CheckIfUnlockOrRelic(shown.PositionKey));
  EXPECT_FALSE(islands->CheckAndDisplayMilestone(false, opened)) << "a group opens once";

  SetCastle(3);
  // Castle level 3 displays the boss's group but does not open it, so the call still returns
  // false.
  EXPECT_FALSE(islands->CheckAndDisplayMilestone(false, opened));
  EXPECT_TRUE(byBoss->isDisplayed);
  UserProfile::AddUnlockedRelic(15001);
  EXPECT_TRUE(islands->CheckAndDisplayMilestone(false, opened));
  EXPECT_EQ(opened, byBoss);

  // Later builds open the groups again, and the bonus comes from the saved board only.
  Rebuild();
  islands->CheckAndDisplayMilestone(true);
  Frames();
  EXPECT_EQ(islands->milestoneIslands[0]->memberIslands[1]->bonusItem, nullptr);
  EXPECT_EQ(islands->milestoneIslands[0]->memberIslands[1]->dragItem, nullptr);
  EXPECT_EQ(SavedAt(*islands->milestoneIslands[0]->memberIslands[1]), 10034);
  EXPECT_TRUE(DragBlockManager::GetIslandByPosition(7, 1));
}

TEST_F(IslandSetTest, TheCaveAndFarmIslandsGiveTheirBonusItemsOnceAndInSight) {
  // With this lock off, giving the bonus can write the profile to disk, where saved() reads it
  // back.
  TutorFlags::Tutorial_LockSaveInternal = false;
  Build();
  islands->ShowCaveIsland(false);
  const IslandBlock& cave = *islands->caveIslands[1];
  ASSERT_TRUE(cave.dragItem);
  EXPECT_TRUE(cave.dragItem->object().activeSelf());
  EXPECT_EQ(cave.dragItem->object().layer, 9);
  const std::optional<UserProfile> onDisk = saved();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->gridMap.Get(cave.PositionKey, 0), 10032);

  // The mine cave stands on its sealed tile, off the free tiles of the board, and stays there.
  const Ref<DragBlock> mineCave = DragBlockManager::mineCave;
  ASSERT_TRUE(mineCave);
  // The link runs from the cave to its tile. The tile is sealed, so the lookup by position still
  // finds nothing there.
  EXPECT_EQ(mineCave->myIsland, islands->caveIslands[0]);
  EXPECT_EQ(DragBlockManager::GetIslandByPosition(0, 6), nullptr);
  EXPECT_TRUE(mineCave->GetComponent<BoardPickable>()->isDisableDragPick);

  // Outside the build the farm island brings a new farm site, written to the saved board.
  islands->ShowFarmIsland(false);
  // The farm site goes to the last farm tile, Tile_5_6, while the first keeps the hammer that the
  // scene gives it.
  const IslandBlock& farm = *islands->farmIslands.back();
  ASSERT_TRUE(farm.dragItem);
  EXPECT_EQ(farm.dragItem->itemType, ItemType::Farm);
  EXPECT_EQ(SavedAt(farm), 8020);
  EXPECT_EQ(SavedAt(*islands->farmIslands[0]), 14001);

  // Once more, and after a rebuild, nothing is given twice.
  islands->ShowCaveIsland(false);
  islands->ShowFarmIsland(false);
  // A second gift on the cave tile would register another Wood 2 and make this count 2.
  EXPECT_EQ(DragBlockManager::dragItemMap.at(ItemType::Wood).at(2).size(), 1u);
  Rebuild();
  islands->ShowCaveIsland(true);
  islands->ShowFarmIsland(true);
  Frames();
  for (const auto* tiles : {&islands->caveIslands, &islands->farmIslands}) {
    // The sealed cave tile is in this loop too, so the mine cave must not turn up as its dragItem.
    for (const Ref<IslandBlock>& tile : *tiles) {
      EXPECT_EQ(tile->bonusItem, nullptr);
      EXPECT_TRUE(tile->IsUnlocked());
      EXPECT_EQ(tile->dragItem, nullptr) << "the saved board brings them";
    }
  }
}

TEST_F(IslandSetTest, TheShipComesOnceAndTheBarrackOpensItsGroup) {
  Build();
  const Ref<DragBlock> ship = islands->ShowShip();
  ASSERT_TRUE(ship);
  // A repeated call returns null, so callers must be ready for no ship.
  EXPECT_EQ(islands->ShowShip(), nullptr);
  EXPECT_EQ(ship->object().parent(), islands->KYShipPoint->parentHere);
  EXPECT_EQ(DragBlockManager::GetIslandByPosition(0, -3)->dragItem, ship);
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Ship), 1);

  // No barrack exists yet, so the group stays closed. Reaching the required level 1 is enough for
  // the next call to open it.
  islands->CheckAndShowFreeIslands(true);
  EXPECT_FALSE(islands->allFreeIslands[0]->checkIfActivated);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 1);
  islands->CheckAndShowFreeIslands(false);
  EXPECT_TRUE(DragBlockManager::GetIslandByPosition(9, 0));
}

// Unnamed, the flag would read " Island".
TEST_F(IslandSetTest, TheIslandFlagWaitsForTheIslandsName) {
  constexpr const char* kFlag = "  MyIslandFlag islandName=Name\n  object Name\n    FontPro\n";
  profile().playerName = "Mira";
  profile().introStep = 11;
  EXPECT_FALSE(Spawn(kFlag)->activeSelf()) << "before the tutorial names it";
  profile().introStep = 12;
  profile().playerName = "";
  // The flag hides itself but must still set the static instance, since SetName is reached through
  // it.
  Ref<Object> flag = Spawn(kFlag);
  EXPECT_FALSE(flag->activeSelf()) << "without a name";
  EXPECT_EQ(MyIslandFlag::instance, flag->GetComponent<MyIslandFlag>());

  // The profile's name is still empty here, so the flag appears because of the call itself.
  MyIslandFlag::instance->SetName("Mira");
  EXPECT_TRUE(flag->activeSelf()) << "once the player names it";
  profile().playerName = "Mira";
  EXPECT_TRUE(Spawn(kFlag)->activeSelf()) << "with the saved name";
}

}  // namespace
