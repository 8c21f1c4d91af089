#include "battle/maps/camera_fit.h"

#include "battle/maps/battle_map.h"
#include "battle/maps/island_placeholder.h"
#include "board/islands/island_block.h"
#include "engine/core/screen.h"
#include "engine/input/map_camera.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "platform/quality/super_quality.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class BattleCameraFitTest : public EngineTest {
 protected:
  BattleCameraFitTest() {
    RegisterComponents<BattleMapGrid, BattleCameraFit, SuperOnAwakeBattleIslandBlock, IslandBlock>();
  }

  // A long island off the middle of the field, with the ship in front of its lower left.
  Ref<Object> Battle() {
    return Spawn(R"(
  object Rig rotation=0,45,0
    object Eye tag=MainCamera position=0,70,-70 rotation=45,0,0
      Camera fieldOfView=10 nearClip=1 farClip=400
      TouchGestures
      MapCamera minHeight=30 maxHeight=140
      BattleCameraFit
  object ShipPoint
  object Map position=6,0,-3
    BattleMapGrid shipPoint=ShipPoint
      legend
        g Test/Tile Tile
        < none Ship
        o Test/Rock Object onSea=true
      ground
        ..........
        ..........
        ..........
        ..........
        ..........
        ...gggggg.
        ...gggggg.
        ..ggggggg.
        ..ggg.....
        ..........
      objects
        ~~~~~~~~~o
        ~
        ~
        ~
        ~
        ~
        ~
        ~
        ~~~~~
        <
)");
  }

  // Every corner of the island and of the ship's cell, on the screen.
  static std::vector<Vec2> Seen(const Object& battle) {
    const Camera& camera = *Camera::Main();
    const BattleMapGrid& map = *battle.Find("Map")->GetComponent<BattleMapGrid>();
    std::vector<Vec2> seen;
    for (const BattleMapGrid::Cell& cell : map.Cells()) {
      if (cell.thing == 'o') continue;  // a rock out in the sea may fall outside the picture
      const Vec3 middle =
          map.transform().TransformPoint(Vec3(static_cast<float>(cell.x), 0, static_cast<float>(cell.z)));
      for (const Vec3& corner :
           {Vec3(-.5f, 0, -.5f), Vec3(.5f, 0, -.5f), Vec3(-.5f, 0, .5f), Vec3(.5f, 0, .5f)}) {
        seen.emplace_back(camera.WorldToScreen(middle + corner));
      }
    }
    return seen;
  }
};

TEST_F(BattleCameraFitTest, FramesTheIslandAndTheShipBetweenTheBarsOnEveryScreen) {
  AddContent(
      "template Test/Tile\n  IslandBlock movable=Movable currentUnlockStep=5\n  object Movable\n"
      "template Test/Rock\n");
  for (const Vec2& size : {Vec2(540, 960), Vec2(540, 1200), Vec2(1280, 720), Vec2(768, 1024)}) {
    screen().Resize(RoundToInt(size.x), RoundToInt(size.y));
    const Ref<Object> battle = Battle();
    Frames();
    const Rect band{{size.x * .015f, size.y * .14f}, {size.x * .985f, size.y * .89f}};
    Rect box{Seen(*battle)[0], Seen(*battle)[0]};
    for (const Vec2& point : Seen(*battle)) {
      EXPECT_TRUE(band.Contains(point)) << point.x << ", " << point.y << " on " << size.x << " x " << size.y;
      box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    // As near as fits: the island spans the band one way or the other.
    EXPECT_TRUE(box.size().x > band.size().x * .8f || box.size().y > band.size().y * .7f)
        << size.x << " x " << size.y;
    // The haze begins beyond the island.
    const Camera& camera = *Camera::Main();
    EXPECT_GT(sceneLook().fogStart,
              Length(camera.transform().position() - battle->Find("Rig")->transform().position()));
    Destroy(battle);
    Frames();
  }
}

TEST_F(BattleCameraFitTest, TurnsALongIslandToTheScreensLongSideWithItsLandingPointsAtTheFoot) {
  AddContent(
      "template Test/Tile\n  IslandBlock movable=Movable currentUnlockStep=5\n  object Movable\n"
      "template Test/Landing\n");
  // A strip from the grid's upper left to its lower right, seen across the screen as it is written, with
  // the landing points at its upper left end.
  const auto battle = [this] {
    return Spawn(R"(
  object Sun rotation=50,100,0
    Light
  object Rig rotation=0,45,0
    object Eye tag=MainCamera position=0,70,-70 rotation=45,0,0
      Camera fieldOfView=10 nearClip=1 farClip=400
      TouchGestures
      MapCamera minHeight=20 maxHeight=200
      BattleCameraFit sun=Sun
  object Landing
  object Map
    BattleMapGrid landingPoints=Landing
      legend
        g Test/Tile Tile
        v Test/Landing Landing
      ground
        gg.......
        ggg......
        .ggg.....
        ..ggg....
        ...ggg...
        ....ggg..
        .....ggg.
        ......gg.
      objects
        vv
        v
)");
  };
  const Quat sunBefore = Euler(Vec3(50, 100, 0));
  for (const Vec2& size : {Vec2(540, 960), Vec2(1280, 720)}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    screen().Resize(RoundToInt(size.x), RoundToInt(size.y));
    const Ref<Object> field = battle();
    Frames();
    const Camera& camera = *Camera::Main();
    const BattleMapGrid& map = *field->Find("Map")->GetComponent<BattleMapGrid>();
    Rect island{Vec2(-1), Vec2(-1)};
    Vec2 shore(0);
    int landing = 0;
    for (const BattleMapGrid::Cell& cell : map.Cells()) {
      const Vec2 at(camera.WorldToScreen(
          map.transform().TransformPoint(Vec3(static_cast<float>(cell.x), 0, static_cast<float>(cell.z)))));
      island = island.min.x < 0 ? Rect{at, at} : Rect{glm::min(island.min, at), glm::max(island.max, at)};
      if (cell.thing == 'v') {
        shore += at;
        ++landing;
      }
    }
    shore /= static_cast<float>(landing);
    const bool portrait = size.y > size.x;
    EXPECT_EQ(island.size().y > island.size().x, portrait) << "along the screen's long side";
    // On a wide screen the strip lies across it, and its landing end no higher than the middle.
    EXPECT_LT(shore.y, island.center().y + (portrait ? 0 : island.size().y * .05f))
        << "the landing points at the island's foot";

    // A turned screen frames the island anew, but keeps the turn: the view does not spin mid-battle.
    const Quat rig = field->Find("Rig")->transform().rotation();
    screen().Resize(RoundToInt(size.y), RoundToInt(size.x));
    SuperQualityV2::relaid.Emit();
    EXPECT_NEAR(std::abs(glm::dot(field->Find("Rig")->transform().rotation(), rig)), 1, 1e-4);

    // The light turns with the view.
    const Quat rigTurn = field->Find("Rig")->transform().rotation() * glm::inverse(Euler(Vec3(0, 45, 0)));
    const Quat sun = field->Find("Sun")->transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(sun, rigTurn * sunBefore)), 1, 1e-4);
    Destroy(field);
    Frames();
  }
}

}  // namespace
