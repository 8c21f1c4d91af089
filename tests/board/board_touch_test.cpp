/*
 * Plays taps, drags and swipes on a board and checks what follows: held items, highlights, camera
 * movement and sales. Tests that need a board first lay tiles and put items on them, then send
 * gestures and let time pass, because merges, glides and scrolls take a while to settle. The stop
 * switches and the sell mode belong to classes and not to a test's own objects, so the tests that
 * turn them on also turn them off. The tests that change the board end by checking that its
 * records agree.
 */
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/game_signals.h"
#include "support/board/touch_board_test.h"

using namespace engine;

namespace {

using BoardTouchTest = TouchBoardTest;

TEST_F(BoardTouchTest, ATapHoldsAnItemAndTheNextTapDropsItThere) {
  profile().introStep = TutorFlags::FinishTutorialStep;
  Tiles(0, 0, 2, 2);
  Put(10033, 0, 0);
  Put(10033, 2, 0);
  DragBlock& castle = Put(8011, 2, 2);

  TapTile(0, 0);
  EXPECT_EQ(manager->movingTransform, &At(0, 0)->dragItem->object());
  EXPECT_TRUE(DragBlockManager::cannotAutoMerge) << "a held item pauses the boost as a drag does";
  // Only the equal item qualifies: with one 10033 in hand, the other 10033 at (2, 0) is listed and
  // the building 8011 is not.
  EXPECT_THAT(manager->listOfHighlightBlocks, testing::ElementsAre(At(2, 0)->dragItem));
  TapTile(2, 2);
  EXPECT_TRUE(manager->movingTransform) << "a building pops and shows its marker, and the item stays held";
  EXPECT_THAT(manager->buildingHightlight->transform().position(), IsNear(castle.transform().position()));
  TapTile(2, 0);
  Seconds(0.5f);
  EXPECT_EQ(Seen(2, 0), "10034");
  EXPECT_FALSE(manager->movingTransform);
  EXPECT_FALSE(DragBlockManager::cannotAutoMerge);

  // Water lets go of it, and so does a drag of another item; the board stays as it was.
  Put(10031, 0, 0);
  // The order matters: the first round taps water and leaves 10031 at (0, 0), so the second still
  // has it to drag to (0, 1). Both rounds hold the merged 10034 first, which must stay at (2, 0).
  for (const bool byDrag : {false, true}) {
    TapTile(2, 0);
    if (byDrag) {
      Drag(0, 0, 0, 1);
    } else {
      Tap(ScreenOf(Vec3(-3, 0, 0)));
    }
    Seconds(0.5f);
    EXPECT_FALSE(manager->movingTransform);
    EXPECT_TRUE(std::ranges::none_of(manager->listOfHighlights,
                                     [](const Ref<Object>& marker) { return marker->activeSelf(); }));
    EXPECT_EQ(Seen(2, 0), "10034");
  }
  EXPECT_EQ(Seen(0, 1), "10031") << "the drag that let go of the held item went on";
  ExpectBoardAgrees();
}

TEST_F(BoardTouchTest, TheStopSwitchesKeepItemsWhereTheyAre) {
  Tiles(0, 0, 1, 0);
  Put(10031, 0, 0);
  const Vec3 looking = camera->transform().position();
  BoardPicking::isStopClickDragItem = true;
  TapTile(0, 0);
  EXPECT_FALSE(manager->movingTransform) << "taps do nothing";
  BoardPicking::isStopClickDragItem = false;

  BoardPicking::SetStopDragItemGlobally(true);
  TapTile(0, 0);
  EXPECT_FALSE(manager->movingTransform) << "nothing can be held";
  // Both tiles exist and (1, 0) is free, so without the switch this drag would have a place to
  // drop the item.
  Drag(0, 0, 1, 0);
  Seconds(1);
  EXPECT_EQ(Seen(0, 0), "10031") << "nor dragged: the finger pans instead";
  EXPECT_NE(camera->transform().position(), looking);
  BoardPicking::SetStopDragItemGlobally(false);
  ExpectBoardAgrees();
}

TEST_F(BoardTouchTest, AGlideCentresItsPointWhileTheFingerCannotMoveTheCamera) {
  const Vec2 middle(screen().width() / 2, screen().height() / 2);
  camera->MoveToTarget(Vec3(5, 0, 0), 1);
  Seconds(0.3f);
  EXPECT_TRUE(camera->isStopGlobalCameraMove);
  // A second glide starts from where the first has got to.
  camera->MoveToTarget(Vec3(0, 0, 4), 0.5f);
  // The swipe falls inside the half-second glide. If it moved the camera as well, the target point
  // would not end within one pixel of the middle.
  Swipe(middle, middle + Vec2(150, 0));
  Seconds(0.6f);
  EXPECT_FALSE(camera->isStopGlobalCameraMove);
  EXPECT_THAT(ScreenOf(Vec3(0, 0, 4)), IsNear(middle, 1.0f));

  // A point beyond the boundaries comes as near as they allow.
  camera->MoveToTarget(Vec3(40, 0, 0), 0.2f);
  Seconds(0.5f);
  // Clamping a position that already lies within the boundaries changes nothing, so equality here
  // proves that the camera stopped inside them.
  EXPECT_THAT(camera->ClampToBoundaries(camera->transform().position()),
              IsNear(camera->transform().position()));
}

TEST_F(BoardTouchTest, ADragNearAnEdgeScrollsTheCameraUpToItsBoundaries) {
  Tiles(0, 0, 0, 0);
  DragBlock& wood = Put(10031, 0, 0);
  const Vec3 looking = camera->transform().position();
  Press(ScreenOf(0, 0));
  const Vec2 edge(screen().width() - 5, screen().height() / 2);
  MoveTo(edge, 10);
  Seconds(0.2f);
  const Vec3 scrolled = camera->transform().position();
  EXPECT_GT(Distance(scrolled, looking), 1.0f);
  // The camera has moved under a finger that stands still, so the item must have moved in the
  // world to keep its place on the screen.
  EXPECT_THAT(ScreenOf(wood.transform().position()), IsNear(edge, 2.0f)) << "the item stays under the finger";
  Seconds(3);
  EXPECT_THAT(camera->ClampToBoundaries(camera->transform().position()),
              IsNear(camera->transform().position()));
  Release();
  const Vec3 stopped = camera->transform().position();
  Seconds(0.5f);
  EXPECT_THAT(camera->transform().position(), IsNear(stopped, 0.01f)) << "the scroll ends with the drag";
  ExpectBoardAgrees();
}

// Drags and taps between random tiles, often before the last one has settled.
TEST_F(BoardTouchTest, LongRandomPlayKeepsWhatIsSeenTheIndexAndTheBoardMapInAgreement) {
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 0);
  Tiles(0, 0, 4, 4);
  Random random(7);
  // 10031 and 10051 are listed twice and so come up twice as often as the others, which gives
  // equal items more chances to meet.
  const int keys[] = {10031, 10031, 10032, 10051, 10051, 12001, 11011, 13001, 12501, 8011};
  for (int x = 0; x <= 4; ++x) {
    for (int z = 0; z <= 4; ++z) {
      if (random.Range(0, 4) != 0) Put(keys[random.Range(0, std::ssize(keys))], x, z);
    }
  }
  int merges = 0;
  gameSignals().objectiveProgressed.Add([&merges](PassType, int) { ++merges; });
  for (int turn = 0; turn < 300; ++turn) {
    // The declarators are evaluated from left to right, so the draws keep one order. Drawn inside
    // the arguments of a single call, their order would be unspecified and the play could differ
    // between compilers.
    const int x1 = random.Range(0, 5), z1 = random.Range(0, 5), x2 = random.Range(0, 5),
              z2 = random.Range(0, 5);
    if (random.Range(0, 2) == 0) {
      TapTile(x1, z1);
    } else {
      Drag(x1, z1, x2, z2);
    }
    Frames(random.Range(0, 13));
    // Merges use items up, so a start tile that has become free is refilled about one time in
    // three.
    if (At(x1, z1)->IsFree() && random.Range(0, 3) == 0) Put(keys[random.Range(0, std::ssize(keys))], x1, z1);
    if (turn % 50 == 0) DragBlockManager::AutoMergeItem();
  }
  // The last turns may have left an item held by a tap. A tap on the water lets go of it before
  // the records are compared.
  Tap(ScreenOf(Vec3(-3, 0, 0)));
  EXPECT_GT(merges, 10) << "the play merged as well as it moved and swapped";
  ExpectBoardAgrees();
}

// Sell mode sells by a tap what may be sold and leaves the rest; a sold wall takes its link to its neighbour
// along.
TEST_F(BoardTouchTest, InSellModeATapSellsOnlyWhatMaySellAndASoldWallLeavesNoLink) {
  profile().introStep = TutorFlags::FinishTutorialStep;
  profile().userCoin = 0;
  RegisterComponents<OverlayGameUI>();
  AddContent("template Particle/Merge_Map_Ring\n");
  Spawn("  OverlayGameUI\n");
  Tiles(0, 0, 4, 0);
  Put(13001, 0, 0);
  Put(13001, 1, 0);
  Put(70001, 2, 0);
  Put(8011, 3, 0);
  Put(10033, 4, 0);
  EXPECT_EQ(world().FindAll<SuperBase>().size(), 1u) << "two walls side by side share one link";

  OverlayGameUI::isSellMode = true;
  for (int x = 0; x <= 4; ++x) TapTile(x, 0);
  Seconds(1);
  OverlayGameUI::isSellMode = false;
  EXPECT_EQ(Seen(0, 0), "0");
  EXPECT_EQ(Seen(1, 0), "0");
  EXPECT_EQ(Seen(2, 0), "70001") << "a hero is never sold";
  EXPECT_EQ(Seen(3, 0), "8011") << "nor a building";
  EXPECT_EQ(Seen(4, 0), "0");
  // The purse started at 0, so the total is what the two walls and the 10033 brought: 11 coins.
  EXPECT_EQ(profile().userCoin, 1 + 1 + 9);
  EXPECT_TRUE(world().FindAll<SuperBase>().empty()) << "no link is left over the water";
  ExpectBoardAgrees();
}

}  // namespace
