/*
 * Checks the hand that demonstrates moves to the player: the search for items to show, its
 * movement over time, and when it is made, hidden or replaced. Put lays real items on free tiles,
 * so the searches and demonstrations work on an actual board. The hand is reached through a shared
 * instance that stays empty until something asks for it, and several tests rely on that. The hand
 * of the interface has an instance apart from the world's.
 */
#include "hud/tutorial/tutor_hand.h"

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class TutorHandTest : public JourneyTest {
 protected:
  // Starting in the constructor gives each test its own game, with a fresh board and no hand yet.
  TutorHandTest() { Start({.profile = Json::Parse(R"({"introStep": 25})")}); }

  // An item of that template key on the next free tile.
  Ref<DragBlock> Put(int key) {
    const Json board = pilot->Board();
    for (const Json& tile : board.array()) {
      if (tile.at("item").integer() != 0) continue;
      const int position = ItemKeys::ConvertVectorToPositionKey(static_cast<int>(tile.at("x").integer()),
                                                                static_cast<int>(tile.at("z").integer()));
      // Tiles given out earlier are remembered here, so two calls cannot pick the same one,
      // whatever the board report says of an item just placed.
      if (used_.contains(position)) continue;
      used_.insert(position);
      const Ref<DragBlock> item = Instantiate("DragItem/" + std::to_string(key))->GetComponent<DragBlock>();
      // The order matters: the item gets its tile first, is set up there, and is entered in the
      // profile last, when it already has its place.
      DragBlockManager::AssignDragBlockToIsland(position, *item);
      item->Init();
      UserProfile::RegisterGridItem(*item);
      return item;
    }
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and null returned.
    ADD_FAILURE() << "no free tile";
    return nullptr;
  }
  static Vec3 At(const GX_TutorHand& hand) { return hand.transform().position(); }

 private:
  std::set<int> used_;
};

// With two tiles asked for, 10061 is passed over since only one holds it, and 10062 answers. With
// one asked for, 10061 is enough and the search stops there. The lists are compared exactly, so
// the starting board must hold neither key.
TEST_F(TutorHandTest, TheSearchTakesTheFirstKeyThatEnoughTilesHoldAndCanLeaveRaidPicksOut) {
  const Ref<DragBlock> single = Put(10061);
  const Ref<DragBlock> first = Put(10062);
  const Ref<DragBlock> second = Put(10062);
  const int keys[] = {10061, 10062};
  EXPECT_THAT(GX_TutorHand::GetAllWithSameItem(2, false, keys),
              ElementsAre(first->myIsland, second->myIsland));
  EXPECT_THAT(GX_TutorHand::GetAllWithSameItem(1, false, keys), ElementsAre(single->myIsland));

  // With one of the pair picked for the raid, leaving picks out brings 10062 down to one tile,
  // short of the two asked for; the result is empty, not a partial list.
  second->selectedForRaid = true;
  EXPECT_THAT(GX_TutorHand::GetAllWithSameItem(2, true, keys), IsEmpty());
  EXPECT_THAT(GX_TutorHand::GetAllWithSameItem(2, false, keys),
              ElementsAre(first->myIsland, second->myIsland));
}

TEST_F(TutorHandTest, TheHandPointsAtItsTargetInTheGivenTime) {
  const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand();
  EXPECT_TRUE(GX_TutorHand::isShowing);
  hand->PointToPosition({0, 0, 0}, 0);
  EXPECT_EQ(At(*hand), Vec3(0)) << "at once";
  // Halfway, at 0.15 s, the hand must be strictly between the points; at 0.35 s it is past its
  // time and must rest on the target.
  hand->PointToPosition({1, 0, 1}, 0.3f);
  pilot->Wait(0.15);
  EXPECT_GT(At(*hand).x, 0);
  EXPECT_LT(At(*hand).x, 1);
  pilot->Wait(0.2);
  EXPECT_NEAR(At(*hand).x, 1, 1e-4f);
  EXPECT_NEAR(At(*hand).z, 1, 1e-4f);
}

TEST_F(TutorHandTest, ALoopingDragRepeatsUntilTheHandIsSwitchedOff) {
  const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand();
  const Vec3 start(0, 0, 0), end(2, 0, 0);
  hand->LoopDrag(start, end, GX_TutorHand::kDemoTime);
  pilot->Wait(0.2);
  EXPECT_TRUE(hand->animatorHere->GetBool("Press"));
  pilot->Wait(1.4);  // the carry takes 1.2 s after 0.35 s
  // 1.6 s have passed and the carry ends at 0.35 + 1.2 = 1.55 s, so this looks at the short moment
  // when the hand has let go but has not gone back.
  EXPECT_NEAR(At(*hand).x, end.x, 1e-4f);
  EXPECT_TRUE(hand->animatorHere->GetBool("FadeOut"));
  EXPECT_FALSE(hand->animatorHere->GetBool("Press"));
  pilot->Wait(0.4);
  EXPECT_EQ(At(*hand), start) << "and again";
  pilot->Wait(0.6);
  EXPECT_GT(At(*hand).x, start.x);

  hand->SetActive(false);
  const Vec3 stopped = At(*hand);
  // Two seconds are longer than a carry, so a loop still running would have moved the hand.
  pilot->Wait(2);
  EXPECT_EQ(At(*hand), stopped);
  EXPECT_FALSE(hand->object().activeSelf());
}

TEST_F(TutorHandTest, DemonstrationsWithoutWhatTheyNeedFailQuietly) {
  const int souls[] = {10061};
  const int heroes[] = {70001};
  EXPECT_THAT(GX_TutorHand::TeachDragToMergeTwoItem(2, false, souls), IsEmpty());
  EXPECT_FALSE(GX_TutorHand::instance) << "the hand is not even made";
  GX_TutorHand::TeachDragItemToHero(4011, heroes);
  GX_TutorHand::SearchResourcesForBuilding(1200, souls);
  EXPECT_FALSE(GX_TutorHand::instance);

  // The hand is made and shown first, so that the next call has something to hide.
  GX_TutorHand::GetHand()->PointToPosition({0, 0, 0}, 0);
  GX_TutorHand::TeachUpgradeToDrag(heroes);
  EXPECT_FALSE(GX_TutorHand::instance->object().activeSelf()) << "no soul: the hand hides";

  Put(10062);
  // The search lists tiles in the order seen in the first test, so this later item is the last of
  // the pair, and the drag starts from it.
  const Ref<DragBlock> source = Put(10062);
  const int pair[] = {10062};
  GX_TutorHand::TeachDragToMergeTwoItem(2, false, pair);
  EXPECT_TRUE(GX_TutorHand::instance->object().activeSelf());
  EXPECT_EQ(At(*GX_TutorHand::instance), GX_TutorHand::TilePoint(*source->myIsland)) << "from the second";
}

TEST_F(TutorHandTest, TheInterfaceHandStaysWhereItWasPutAtItsScale) {
  const Ref<Object> parent = OverlayGameUI::Instance->dropBoxButtons;
  const Ref<GX_TutorHand> hand = GX_TutorHand2D::GetHand(parent, 4);
  EXPECT_EQ(hand->object().parent(), parent);
  // The scale goes on the animator's transform, not on the hand object that was hung under the
  // parent.
  EXPECT_EQ(hand->animatorHere->transform().localScale(), Vec3(4));
  // Asking again without arguments gives the same hand and must not move it to some default
  // parent.
  EXPECT_EQ(GX_TutorHand2D::GetHand(), hand);
  EXPECT_EQ(hand->object().parent(), parent);
  EXPECT_FALSE(GX_TutorHand::instance) << "the world's hand is another";

  Destroy(hand->object());
  // A hand destroyed from outside must leave the instance empty after a frame, not pointing at
  // what is gone; only then can the next request make a new one.
  pilot->Frames(1);
  EXPECT_FALSE(GX_TutorHand2D::instance);
  EXPECT_TRUE(GX_TutorHand2D::GetHand());
}

}  // namespace
