/*
 * Lays out small maps from rows of characters, scans them into a grid of walkable ground and sends
 * agents across it. The fixture's Build() puts down the tiles and obstacles before it creates the
 * grid, AddUnit() adds agents, and March() runs frames while checking that the units keep to the
 * ground and to their speed. On top of that the tests judge routes, the work spent on searches,
 * and how crowds share gaps and goals.
 */
#include "engine/core/frame_time.h"
#include "engine/core/random.h"
#include "engine/navigation/path_agent.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class NavigationTest : public EngineTest {
 protected:
  // The grid scans layer 0 for ground and layer 1 for obstacles, so a rock blocks through the
  // scan. A wall is on layer 2 and blocks through its NavCut, and it is also an agent that stands
  // still; taking one down means switching both off.
  NavigationTest() {
    AddContent(R"(
template Tile
  BoxCollider center=0,-0.5,0
template Rock
  layer 1
  BoxCollider center=0,0.5,0
template Wall
  layer 2
  NavCut
  PathAgent maxSpeed=0
  BoxCollider size=0.8,1,0.8 center=0,0.5,0
template Unit
  PathAgent maxSpeed=1.5
)");
  }

  static Ref<Object> Put(const char* path, const Vec3& position) {
    return Instantiate(*LoadTemplate(path), position, Quat(1, 0, 0, 0));
  }
  // Each row is a z and each character an x: `~` sea, `#` rock, `W` wall, `-` a low step, `^` a cliff.
  void Build(std::initializer_list<std::string_view> rows) {
    // Everything except sea gets a tile, so rocks and walls stand on ground. Walls are collected
    // row by row, which fixes their indices for the tests.
    for (int z = 0; const std::string_view row : rows) {
      for (int x = 0; const char kind : row) {
        if (kind != '~') Put("Tile", Vec3(x, kind == '^' ? 1 : kind == '-' ? 0.3f : 0, z));
        if (kind == '#') Put("Rock", Vec3(x, 0, z));
        if (kind == 'W') walls.push_back(Put("Wall", Vec3(x, 0, z)));
        ++x;
      }
      ++z;
    }
    // The grid has to come after the tiles, so that it finds them.
    grid = Spawn("  NavGrid groundLayers=0 obstacleLayers=1")->GetComponent<NavGrid>();
    Frames();
  }
  // The reference is to the component itself, not to the slot in `units`, so it stays valid when
  // more units are added.
  PathAgent& AddUnit(float x, float z) {
    return *units.emplace_back(Put("Unit", {x, 0, z})->GetComponent<PathAgent>());
  }
  static Vec3 At(const PathAgent& unit) { return unit.transform().position(); }

  // Runs the units' orders in each frame, and holds them to the ground and to their speed.
  void March(
      float seconds, const std::function<void(PathAgent&)>& order = [](PathAgent&) {}) {
    for (int frame = RoundToInt(seconds / kStep); frame > 0; --frame) {
      std::vector<Vec3> before;
      for (const Ref<PathAgent>& unit : units) {
        order(*unit);
        before.push_back(At(*unit));
      }
      Frames();
      for (std::size_t i = 0; i < units.size(); ++i) {
        // Being off the ground is allowed only to a unit that was off it a frame earlier, such as
        // one placed beside the map.
        ASSERT_TRUE(grid->IsWalkable(At(*units[i])) || !grid->IsWalkable(before[i]));
        // The 1.5 is the template's maxSpeed, so a unit made faster than that would fail here.
        // Height is left out, since a step changes it at once, and the delta makes the bound
        // follow the time scale.
        ASSERT_LE(Distance(Flat(before[i]), Flat(At(*units[i]))), 1.5f * frameTime().delta + 0.003f);
      }
    }
  }
  // With fewer than two units the result is infinity.
  float LeastSpacing() const {
    float least = kInfinity;
    for (const Ref<PathAgent>& a : units) {
      for (const Ref<PathAgent>& b : units) {
        if (a != b) least = std::min(least, Distance(At(*a), At(*b)));
      }
    }
    return least;
  }

  Ref<NavGrid> grid;
  std::vector<Ref<Object>> walls;
  std::vector<Ref<PathAgent>> units;
};

TEST_F(NavigationTest, TheScanKeepsClearOfObstaclesShoresAndCliffs) {
  Build({".#.W.~", "..-^.."});
  // The rock at x 1 begins at 0.5 and the nearest node is at 0.2, so 0.3 is kept clear. The
  // cliff's edge at 2.5 likewise has its nodes at 2.2 below and 2.8 above. The low step needs no
  // such margin: its edge is at 1.5 and 1.6 can be walked on.
  const std::pair<Vec3, Vec3> nearest[] = {
      {{0.03f, 5, 0.5f - 0.03f}, {0, 0, 0.4f}},  // the seam between tiles
      {{0.6f, 0, 0}, {0.2f, 0, 0}},              // rock
      {{3.4f, 0, 0}, {3.8f, 0, 0}},              // wall
      {{-50, 0, 1}, {-0.2f, 0, 1}},              // shore
      {{1.58f, 0, 1}, {1.6f, 0.3f, 1}},          // low step
      {{2.45f, 0, 1}, {2.2f, 0.3f, 1}},          // foot of the cliff
      {{2.55f, 0, 1}, {2.8f, 1, 1}},             // top of the cliff
  };
  for (const auto& [point, node] : nearest) EXPECT_THAT(grid->NearestWalkable(point), IsNear(node));
}

TEST_F(NavigationTest, AStepwiseScanKeepsTheOldGroundUntilItIsDone) {
  Build({"."});
  AddContent("model Plate\n  box size=4,0.2,4");
  Spawn("  position 6,0,0\n  ModelCollider model=Plate");
  for (int x = 1; x < 100; ++x) Destroy(Put("Tile", Vec3(0, 0, x)));
  grid->BeginScan();
  int frames = 0;
  // The limit of 99 keeps a scan that never ends from hanging the test.
  for (; grid->scanning() && frames < 99; ++frames) {
    EXPECT_FALSE(grid->IsWalkable({6, 0, 1}));
    EXPECT_TRUE(grid->IsWalkable({0, 0, 0}));
    Frames();
  }
  // More than one frame shows that the work was really spread, so the checks in the loop saw an
  // unfinished scan.
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(grid->IsWalkable({6, 0, 1}));

  Spawn("  BoxCollider size=9000,1,9000");
  // The refused scan throws and must leave the previous ground in use.
  EXPECT_THAT(ErrorOf([&] { grid->Scan(); }), HasSubstr("too much for nodes"));
  EXPECT_TRUE(grid->IsWalkable({6, 0, 1}));
}

TEST_F(NavigationTest, PathsAreShortAndCutNoCorners) {
  Build({"......",  //
         ".###..",  //
         "...#..",  //
         "~~#...",  //
         "......"});
  // Over open ground the route is one straight leg, and it ends at the exact goal instead of the
  // nearest node.
  EXPECT_THAT(grid->FindPath({0, 0, 0}, {5.05f, 0, 0.1f}),
              ElementsAre(IsNear(Vec3(0)), IsNear(Vec3(5.05f, 0, 0.1f))));
  // The start lies in a pocket that opens to the left. The goal is two rows away, but the way
  // leads around x 0, along the top row, down the right side and back along the bottom row, about
  // 14 in all.
  const std::vector<Vec3> path = grid->FindPath({2, 0, 2}, {0, 0, 4});
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    length += Distance(path[i - 1], path[i]);
    // Sampling 500 points on each leg catches one that clips a corner between two walkable ends.
    for (float t = 0; t < 1; t += 0.002f) ASSERT_TRUE(grid->IsWalkable(Lerp(path[i - 1], path[i], t)));
  }
  EXPECT_THAT(path.back(), IsNear(Vec3(0, 0, 4)));
  EXPECT_LE(path.size(), 10u);
  EXPECT_NEAR(length, 14, 0.8f);
}

TEST_F(NavigationTest, AWalledOffGoalIsApproachedAndReachedOnceTheWallFalls) {
  Build({"...W...", "...W...", "...W..."});
  PathAgent& unit = AddUnit(0, 0);
  std::vector<Vec3> ends;
  const auto note = [&](std::span<const Vec3> points) { ends.push_back(points.back()); };
  unit.RequestPath({1, 0, 1}, note);
  // The second request replaces the first before a frame has run, so there is one answer, and it
  // comes during a frame, not inside the call.
  unit.RequestPath({6, 0, 2}, note);
  EXPECT_TRUE(ends.empty());
  March(4);
  // The goal is behind the walls, so the path ends as near to it as the ground allows: the wall
  // begins at 2.6 and 0.4 is kept clear.
  EXPECT_THAT(ends, ElementsAre(IsNear(Vec3(2.2f, 0, 2))));
  EXPECT_THAT(At(unit), IsNear(ends[0], 0.01f));
  EXPECT_TRUE(unit.arrived());
  EXPECT_THAT(unit.transform().forward(), IsNear(Normalized(ends[0]), 0.01f));

  walls[0]->GetComponent<NavCut>()->SetEnabled(false);
  walls[0]->GetComponent<PathAgent>()->SetEnabled(false);
  // No new order is given. The agent remembers the goal it could not reach and sets off again when
  // the way opens.
  March(6);
  EXPECT_THAT(At(unit), IsNear(Vec3(6, 0, 2), 0.01f));
  // The walls are agents too, and the one still standing must not have been pushed aside.
  EXPECT_EQ(walls[1]->transform().position(), Vec3(3, 0, 1));
}

TEST_F(NavigationTest, EverybodyIsAnsweredSoonWhenManyNeedALongSearch) {
  // The rock row has its one opening at the far right, so each search from the upper rows is a
  // long one.
  Build({"....................", "....................", "....................", "###################.",
         "...................."});
  std::vector<int> answers(60);
  for (int i = 0; i < 60; ++i) AddUnit(static_cast<float>(i % 20) / 2, static_cast<float>(i / 20));
  for (int frame = 0; frame < 30; ++frame) {
    for (int i = 0; i < 60; ++i) {
      // A goal that jumps about cannot be mended.
      units[i]->RequestPath(Vec3(frame % 3 * 6, 0, 4),
                            [&answers, i](std::span<const Vec3>) { ++answers[i]; });
    }
    Frames();
  }
  EXPECT_THAT(answers, testing::Each(testing::Gt(0)));
  // An agent answered in each of the 30 frames would have 30 answers.
  EXPECT_LT(answers.back(), 30) << "the searches were spread over frames";
}

TEST_F(NavigationTest, AskingAgainInEveryFrameMendsTheRouteAndSearchesNoMore) {
  Build({"......#...", ".####.#.#.", "......#.#.", "####..#.#.", "........#."});
  PathAgent& unit = AddUnit(0, 0);
  const Vec3 goal(9, 0, 0);
  int firstSearch = 0, later = 0;
  for (int frame = 0; frame < 600 && !unit.arrived(); ++frame) {
    // The goal shifts by at most 0.04, little enough for the existing route to be adjusted.
    unit.RequestPath(goal + Vec3(0, 0, 0.01f * static_cast<float>(frame % 5)));
    Frames();
    (frame == 0 ? firstSearch : later) += grid->search().effort;
  }
  EXPECT_TRUE(unit.arrived());
  EXPECT_GT(firstSearch, 100);
  EXPECT_LT(later, firstSearch / 4) << "over the whole walk";
}

TEST_F(NavigationTest, AnAgentObeysItsSwitchesAndFindsBackOntoTheGround) {
  PathAgent& unit = AddUnit(-1.5f, 0);
  std::size_t points = 9;
  unit.RequestPath({4, 0, 0}, [&](std::span<const Vec3> path) { points = path.size(); });
  Frames();
  // The callback is still run, with an empty path.
  EXPECT_EQ(points, 0u) << "without a grid";

  Build({"...--"});
  unit.maxSpeed = 0;
  March(1);
  EXPECT_NEAR(At(unit).x, -1.5f, 0.03f);
  unit.maxSpeed = 1;
  March(3);
  // The order given before there was a grid still holds: at speed 1 the agent goes from -1.5 to
  // 1.5 in three seconds.
  EXPECT_NEAR(At(unit).x, 1.5f, 0.05f);
  unit.SetEnabled(false);
  March(1);
  // Switching an agent off drops its order, so it stays where it is once it is on again.
  unit.SetEnabled(true);
  March(1);
  EXPECT_NEAR(At(unit).x, 1.5f, 0.05f);
  unit.RequestPath({4, 0, 0});
  // One long frame in the middle of a walk must not throw the agent off its route.
  run->Frame(0.3f);
  March(3);
  EXPECT_THAT(At(unit), IsNear(Vec3(4, 0.3f, 0), 0.01f));

  // The callback switches off the agent being answered and destroys the grid that answers it, and
  // the frame still has to run to its end.
  unit.RequestPath({0, 0, 0}, [&](std::span<const Vec3>) {
    unit.SetEnabled(false);
    Destroy(grid);
  });
  Frames(2);
  EXPECT_THROW(unit.RequestPath(Vec3(kInfinity)), std::invalid_argument);
}

TEST_F(NavigationTest, ACrowdPassesAGapAndComesToRestSideBySide) {
  Build({"....#.....", "....#.....", "..........", "....#.....", "....#....."});
  // All thirty start on the same spot and have to push apart before they can pass the gap one
  // after another.
  for (int i = 0; i < 30; ++i) AddUnit(1, 1);
  const Vec3 goal(7.5f, 0, 1.5f);
  March(20, [&](PathAgent& unit) { unit.RequestPath(goal); });
  EXPECT_GT(LeastSpacing(), 0.37f);
  for (const Ref<PathAgent>& unit : units) {
    // One goal has no room for thirty, so an agent held up by others at rest around it also counts
    // as arrived.
    EXPECT_TRUE(unit->arrived());
    EXPECT_LT(Distance(At(*unit), goal), 2.2f);
  }
}

TEST_F(NavigationTest, AGapIsPassedBothWaysThoughSomebodyStandsInIt) {
  Build({"....#....", "....#....", ".........", "....#....", "....#...."});
  PathAgent& guard = AddUnit(4, 2);
  guard.maxSpeed = 0;
  for (int i = 0; i < 16; ++i) {
    // Eight units start on each side, 0.55 apart, and cross to the same z on the other side, so
    // both groups meet in the gap at z 2.
    const Vec3 from(i % 2 ? 8 : 0, 0, static_cast<float>(i / 2) * 0.55f);
    AddUnit(from.x, from.z).RequestPath({8 - from.x, 0, from.z});
  }
  March(20);
  for (const Ref<PathAgent>& unit : units)
    EXPECT_TRUE(unit->arrived() || unit.get() == &guard) << At(*unit).x;
  // The guard may be nudged a little by those passing, but not driven out of the gap.
  EXPECT_THAT(At(guard), IsNear(Vec3(4, 0, 2), 0.35f));
}

TEST_F(NavigationTest, AttackersSpreadRoundTheirTarget) {
  Build({".......", ".......", "....W..", ".......", "......."});
  const Collider& target = *walls[0]->GetComponent<Collider>();
  for (int i = 0; i < 14; ++i) AddUnit(0, 1.5f + static_cast<float>(i) * 0.07f);
  March(12, [&](PathAgent& unit) {
    const Vec3 closest = target.ClosestPoint(At(unit));
    // A unit stops within 0.7 of the wall's surface and walks again if it is pushed out of that
    // range.
    unit.maxSpeed = Distance(closest, At(unit)) <= 0.7f ? 0 : 1.5f;
    // The closest point is on the wall itself, which is cut out of the grid, so it is moved to
    // walkable ground first.
    if (unit.maxSpeed > 0) unit.RequestPath(grid->NearestWalkable(closest));
  });
  for (const Ref<PathAgent>& unit : units) EXPECT_EQ(unit->maxSpeed, 0);
  EXPECT_GT(LeastSpacing(), 0.37f);
}

TEST_F(NavigationTest, ChasersKeepUpWithGoalsThatWanderAndJump) {
  Build({"..........", ".##.#.W##.", ".#..#...#.", ".#.~~~#.W.", "...#......", ".#...##.#.", ".........."});
  // A fixed seed makes the rounds repeat exactly.
  Random random(7);
  for (int i = 0; i < 12; ++i) AddUnit(static_cast<float>(i) * 0.7f, 0);
  for (int round = 0; round < 12; ++round) {
    frameTime().scale = round % 2 ? 2 : 1;
    Vec3 goal(random.Range(0.0f, 9.0f), 0, random.Range(0.0f, 6.0f));
    const Vec3 drift(random.Range(-0.001f, 0.001f), 0, random.Range(-0.001f, 0.001f));
    // The two walls take turns, and the chosen one stands in every third round, so the ground
    // changes between chases.
    walls[round % 2]->SetActive(round % 3 == 0);
    // The goal moves with each unit's order, not once a frame, so no two units are sent to quite
    // the same place.
    March(3, [&](PathAgent& unit) { unit.RequestPath(goal += drift); });
    March(20);
    for (const Ref<PathAgent>& unit : units) {
      // The goal may fall on rock or sea or be shut off, so a unit is measured against the end of
      // the best path from where it stands.
      const Vec3 end = grid->FindPath(At(*unit), goal).back();
      ASSERT_LT(Distance(At(*unit), end), 2.5f) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace engine
