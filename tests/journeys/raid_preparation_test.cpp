/*
 * Plays the screen before a raid through scripted touches: a tap on the ship opens it, units go
 * aboard or home by their slots and tiles, and the go button hands the crew to the spawn manager
 * before the scene changes. Both tests load the same saved harbour and compare the manager's troop
 * count with the state of the board's own objects. The second aims a tap at a bonus that belongs
 * to no island and expects the count to stay as it was.
 */
#include "battle/deploy/deploy_bar.h"
#include "battle/prepare/ready_go.h"
#include "battle/prepare/ready_go_slot.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "journeys/town_journey.h"

namespace {

using namespace engine;

using RaidPreparationJourneyTest = TownJourneyTest;

// Packs a tile into its grid key, adding 1000 so that negative coordinates fit: (6, 1) gives 1006
// * 10000 + 1001 = 10061001, and the ship's tile (0, -6) gives 10000994.
constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

// The ship at level 3 on its berth, two heroes and four troops on the islands.
constexpr const char* kHarbour = R"({
  "introStep": 25, "userLevel": 3,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "806": {"itemId": 806, "level": 3}},
  "heroStatusMap": {"70002": {"itemId": 70002}, "70001": {"itemId": 70001, "star": 3}},
  "gridMap": {"10000994": 8063, "10050998": 8014, "10041000": 70001, "10031001": 70002,
              "10051000": 12501, "10061000": 12502, "10031000": 12511, "10061001": 12521}})";

TEST_F(RaidPreparationJourneyTest, FromTheShipThePlayerPicksUnitsOnTheBoardAndSailsToARaidOfHisLevel) {
  Start({.profile = Json::Parse(kHarbour)});
  // The raid maps may be missing here; a stand-in scene tells which one was asked for.
  for (int map = 100007; map <= 100009; ++map) {
    if (!resources().Has("scene", Format("{}", map)))
      resources().AddContent("raids.hf", Format("scene {}\n", map));
  }
  // Both references are taken before anything boards, because a boarded unit's object is only
  // deactivated and is looked at again later.
  DragBlock& wooden = *DragBlockManager::instance->islandGrid.Get(Key(6, 1))->dragItem;
  DragBlock& rabbit = *DragBlockManager::instance->islandGrid.Get(Key(5, 0))->dragItem;

  Play("tap-tile 0 -6");
  Play("wait 1");
  EXPECT_TRUE(pilot->Shows("Raid"));
  EXPECT_TRUE(pilot->Shows("Tap your fighters to bring them aboard"));
  EXPECT_FALSE(pilot->CanTap("ShopButton")) << "the HUD's buttons step aside";
  EXPECT_FALSE(rabbit.object().activeSelf()) << "the screen took the first troops aboard";

  Play("tap Troops/Slot0");
  Play("wait 1");
  EXPECT_TRUE(rabbit.object().activeSelf()) << "a tapped slot sends its unit home";
  Play("tap Troops/Slot3");
  Play("tap-tile 6 1");
  Play("tap-tile 6 1");
  Play("wait 1");
  EXPECT_FALSE(wooden.object().activeSelf());
  EXPECT_EQ(KY_ReadyGoBattleManager::_instance->CalculateAllTroops(), 5) << "one slot, however often tapped";

  DoubleTap("GoButton");
  EXPECT_FALSE(KY_ReadyGoBattleManager::isBattleSelectMode);
  // A wrong count must end the test here, since entries 0 and 3 are read next. It also shows that
  // the second tap on the go button added no one.
  ASSERT_EQ(KY_SpawnHeroManager::battleHeros.size(), 5u);
  // The list holds the item without its level digit: 12521 on the board is item 1252 at level 1.
  EXPECT_EQ(KY_SpawnHeroManager::battleHeros[0].itemId, 1252);
  EXPECT_EQ(KY_SpawnHeroManager::battleHeros[0].posKey, Key(6, 1));
  EXPECT_EQ(KY_SpawnHeroManager::battleHeros[3].itemId, 70002);
  Play("wait 0.5");
  EXPECT_EQ(world().sceneName(), "MainGame") << "the ship sails first";
  Play("wait 2.5");
  EXPECT_THAT(world().sceneName(), testing::AnyOf("100007", "100008", "100009"));
}

// A locked tile shows the bonus that it will give; a tap on it while the ship's screen is open takes nothing
// aboard, and closing the screen leaves the bonus where it waits.
TEST_F(RaidPreparationJourneyTest, ABonusOnALockedTileCannotBeTakenAboard) {
  Start({.profile = Json::Parse(kHarbour)});
  Ref<DragBlock> bonus;
  for (const Ref<DragBlock>& item : world().FindAll<DragBlock>()) {
    if (!item->myIsland && item->object().activeInHierarchy() && item->object().path().ends_with("/Bonus") &&
        item->GetComponent<Pickable>()) {
      bonus = item;
      break;
    }
  }
  ASSERT_TRUE(bonus) << "the islands hold a bonus on a locked tile";
  const Vec3 waits = bonus->transform().position();

  Play("tap-tile 0 -6");
  Play("wait 1");
  ASSERT_TRUE(KY_ReadyGoBattleManager::isBattleSelectMode);
  // Counted after the screen has filled itself, so that a later change could come only from the
  // tap.
  const int aboard = KY_ReadyGoBattleManager::_instance->CalculateAllTroops();
  TouchCamera::instance->MoveToTarget(waits, 0.1f);
  Play("wait 1");
  const Vec2 seen = Vec2(Camera::Main()->WorldToScreen(waits + Vec3(0, 0.3f, 0)));
  // Without this check a tap that missed the bonus would leave the count unchanged too, and the
  // test would pass for nothing.
  ASSERT_EQ(BoardPicking::instance->PickableAt(seen), bonus->GetComponent<Pickable>())
      << "a finger reaches it";
  // Screen points count y from the bottom and the pilot's taps from the top, hence the flip.
  Play(Format("tap-at {} {}", RoundToInt(seen.x), RoundToInt(screen().height() - seen.y)));
  Play("wait 1");
  EXPECT_EQ(KY_ReadyGoBattleManager::_instance->CalculateAllTroops(), aboard);

  Play("tap CloseButton");
  Play("wait 2");
  EXPECT_LT(Distance(bonus->transform().position(), waits), 0.01f);
  EXPECT_TRUE(bonus->object().activeInHierarchy());
}

}  // namespace
