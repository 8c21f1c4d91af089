#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "engine/scene/world.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

// The pilot on a board of its own, larger than the screen: a row of tiles near the camera and one far off.
class PilotBoardTest : public JourneyTest {
 protected:
  PilotBoardTest() {
    pilot.emplace(Pilot::Options{.home = home.path()});
    resources().AddContent("pilot_board.hf", R"(
template Test/Tile
  IslandBlock movable=Movable
  object Movable

for name level in Wood,1 Wood,2 Rock,1
  template Test/{name}{level} tag=DragItem layer=9
    DragBlock itemType={name} level={level} visualContent=Visual
    BoardPickable
    BoxCollider center=0,.3,0 size=.84,.6,.84
    object Visual

scene Test/Board
  object Rig rotation=0,45,0
    object Eye position=0,78,-78 rotation=45,0,0
      Camera fieldOfView=10
      TouchGestures
      TouchCamera boundaryMin=-20,-20 boundaryMax=20,20
      BoardPicking layers=9
      BoardTouchInput
      MainCamera mainCamera=.
  object BoardManager : Prefabs/BoardManager
  for x z in 0,0 1,0 2,0 0,1 12,12
    object Tile_{x}_{z} : Test/Tile position={x},0,{z}
)");
    world().LoadScene("Test/Board");
    pilot->Frames();
    for (const Ref<IslandBlock>& tile : world().FindAll<IslandBlock>())
      tile->AssignUnlockStep(5, false, true);
    Put("Test/Wood1", 0, 0);
    Put("Test/Rock1", 1, 0);
    Put("Test/Wood1", 12, 12);
    pilot->Frames();
  }

  void Put(std::string_view path, int x, int z) {
    const Ref<DragBlock> item = Instantiate(path)->GetComponent<DragBlock>();
    DragBlockManager::AssignDragBlockToIsland(ItemKeys::ConvertVectorToPositionKey(x, z), *item);
    item->Init();
    UserProfile::RegisterGridItem(*item);
  }
  Json Run(std::string_view line) {
    const Json answer = pilot->Execute(line);
    EXPECT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
    return answer;
  }
  // The item seen at each tile, in the order in which the tiles joined the board.
  std::vector<std::string> Board() {
    std::vector<std::string> seen;
    const Json answer = Run("board");
    for (const Json& tile : answer.at("tiles").array()) {
      seen.push_back(
          Format("{},{}:{}", tile.at("x").integer(), tile.at("z").integer(), tile.at("item").integer()));
    }
    return seen;
  }
};

TEST_F(PilotBoardTest, TouchesOnTilesMoveItemsAndReachTilesOffTheScreen) {
  using testing::ElementsAre;
  EXPECT_THAT(Board(), ElementsAre("0,0:10031", "1,0:10051", "2,0:0", "0,1:0", "12,12:10031"));

  Run("drag 1 0 2 0");
  Run("wait 0.5");
  Run("drag 0 0 2 0");
  Run("wait 0.5");
  EXPECT_THAT(Board(), ElementsAre("0,0:0", "1,0:10051", "2,0:10031", "0,1:0", "12,12:10031"))
      << "a move, then a swap whose other item found the nearest free tile";

  // Far off: the board pans to the tile, and a carried item scrolls the board at the edge of the screen.
  Run("tap-tile 12 12");
  Run("tap-tile 12 12");
  Run("drag 12 12 0 1");
  Run("wait 0.5");
  EXPECT_THAT(Board(), ElementsAre("0,0:0", "1,0:10051", "2,0:10031", "0,1:10031", "12,12:0"));

  EXPECT_EQ(pilot->Execute("tap-tile 5 5").at("error"), Json("(5, 5) is no tile of the board"));
  EXPECT_EQ(pilot->Execute("drag 0 1 0.5 0").at("error"), Json("0.5 is no tile coordinate"));
}

}  // namespace
