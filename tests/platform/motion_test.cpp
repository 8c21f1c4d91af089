/*
 * Runs the movement components frame by frame and compares places, angles and speeds with values
 * worked out by hand. Spinners, followers, turrets, loops and glides move by themselves as time
 * passes, whereas the drag component and the panel mover are driven through their handlers or
 * bound buttons. The last test runs the content check over templates with a setting missing or out
 * of range.
 */
#include "platform/kit/motion.h"

#include "app/game_components.h"
#include "battle/units/battle_unit.h"
#include "engine/content_check.h"
#include "engine/ui/button.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class MotionTest : public EngineTest {
 protected:
  MotionTest() { RegisterGameComponents(); }

  // Runs frames of a length the test chooses, which tells a rate per second from a rate per frame.
  void FramesAt(int count, float step) {
    for (int i = 0; i < count; ++i) run->Frame(step);
  }
  // The way an object looks, level.
  static Vec3 Facing(const Object& object) {
    // The height is dropped before normalising, so a tilt does not count. A look straight up or
    // down would leave no direction to compare.
    const Vec3 forward = object.transform().forward();
    return Normalized(Vec3(forward.x, 0, forward.z));
  }
};

TEST_F(MotionTest, SpinnersTurnAtTheirRates) {
  struct Case {
    std::string_view line;
    float step;  // seconds per frame
    int frames;
    Vec3 angles;
  };
  // RotateY goes 1.5 degrees a frame: 30 frames make 45 and 60 make 90, though both runs last one
  // second. With isClock it turns the other way, and -90 reads as 270.
  const Case cases[] = {
      {"RotateObject", kStep, 90 * 60, {0, 90, 0}},  // a degree a second: a turn in 360 s
      {"RotateObject Axis=0,0,1 Speed=40", kStep, 120, {0, 0, 80}},
      {"RotateY", 1.0f / 30, 30, {0, 45, 0}},  // by the frame: the rate follows the frame rate
      {"RotateY", kStep, 60, {0, 90, 0}},
      {"RotateY isClock=true", kStep, 60, {0, 270, 0}},
  };
  for (const Case& test : cases) {
    const Ref<Object> spinner = Spawn(Format("  {}", test.line));
    FramesAt(test.frames, test.step);
    EXPECT_THAT(spinner->transform().eulerAngles(), IsNear(test.angles, .05f)) << test.line;
    Destroy(spinner);
  }
  // About the world's axes whatever the object's own tilt.
  const Ref<Object> tilted = Spawn("  RotateObject Speed=90\n  rotation 0 0 90");
  Seconds(1);
  // The tilt lays the object's up along -x, and a quarter turn about the world's y axis carries
  // that to +z. A turn about its own y axis would have left it at -x.
  EXPECT_THAT(tilted->transform().up(), IsNear(Vec3(0, 0, 1), 1e-3f));
}

TEST_F(MotionTest, FollowersStandByTheirTargetsAndAnUprightOneStaysUnturned) {
  const Ref<Object> root = Spawn(R"(
  object Target position=1,2,3
  object Follower position=9,9,9
    SuperUpdateFollowPosition followObject=Target
  object FollowerXY position=9,9,9
    SuperUpdateFollowPositionXY followObject=Target
  object Spinning
    RotateObject Axis=30,60,90
    object Upright
      SuperForeverRotateY0)");
  const Ref<Object> target = root->Find("Target");
  for (const Vec3& at : {Vec3(1, 2, 3), Vec3(-4, 0, 6)}) {
    target->transform().SetPosition(at);
    Seconds(.5f);
    EXPECT_THAT(root->Find("Follower")->transform().position(), IsNear(at));
    // The x and y follow the target, while z keeps the 9 it was spawned with.
    EXPECT_THAT(root->Find("FollowerXY")->transform().position(), IsNear(Vec3(at.x, at.y, 9)));
    EXPECT_THAT(root->Find("Spinning/Upright")->transform().eulerAngles(), IsNear(Vec3(0), 1e-2f));
  }
  // Makes sure that the parent did turn; otherwise Upright would have had nothing to withstand.
  EXPECT_THAT(root->Find("Spinning")->transform().eulerAngles(), testing::Not(IsNear(Vec3(0), 1)));
  // A target that has gone leaves the follower where it was.
  Destroy(target);
  Seconds(.1f);
  EXPECT_THAT(root->Find("Follower")->transform().position(), IsNear(Vec3(-4, 0, 6)));
}

TEST_F(MotionTest, AUnitsTurretTurnsLevelTowardItsTarget) {
  struct Case {
    const char* what;
    Vec3 target;
  };
  const Case cases[] = {
      {"ahead to the right and above", {5, 3, 5}},
      {"to the left", {-4, 0, 0}},
      {"right behind", {0, 0, -6}},  // the two directions cancel out; it turns all the same
  };
  for (const Case& test : cases) {
    const Ref<Object> unit =
        Spawn("  KY_AStarBase myId=1201\n  object Turret position=0,1,0\n    SuperLootAtForward me=/");
    const Ref<Object> foe = Spawn("  KY_AStarBase myType=Enemy myId=1250");
    foe->transform().SetPosition(test.target);
    const Ref<Object> turret = unit->Find("Turret");
    // The foe already stands in its place, but the turret must look ahead until _MustGoTarget
    // names it.
    Seconds(.5f);
    EXPECT_THAT(Facing(*turret), IsNear(Vec3(0, 0, 1))) << "without a target " << test.what;
    unit->GetComponent<KY_AStarBase>()->_MustGoTarget = foe->GetComponent<KY_AStarBase>();
    Seconds(2);
    EXPECT_THAT(Facing(*turret), IsNear(Normalized(Vec3(test.target.x, 0, test.target.z)), 1e-2f))
        << test.what;
    EXPECT_THAT(turret->transform().up(), IsNear(kUp, 1e-3f)) << test.what;
    // The point aimed at takes the turret's own height, 1, and not the foe's, which keeps the
    // turret level.
    EXPECT_THAT(turret->GetComponent<SuperLootAtForward>()->_targetPos,
                IsNear(Vec3(test.target.x, 1, test.target.z)));
    Destroy(unit);
    Destroy(foe);
  }
}

TEST_F(MotionTest, TheLoopGlidesFromItsStartAgainAndAgainAndAfreshOnEveryEnabling) {
  const Ref<Object> loop = Spawn("  SuperMoveLoop startPosition=0,0,0 endPosition=0,2,0 time=1");
  const auto height = [&loop] { return loop->transform().localPosition().y; };
  Seconds(.5f);
  EXPECT_NEAR(height(), 1, .05f);
  // That makes 1.25 s in all: a quarter of the second pass, at 2 units a second, gives .5. A loop
  // that went to and fro would be at 1.5.
  Seconds(.75f);
  EXPECT_NEAR(height(), .5f, .05f);  // back at the start at each pass, not on its way back
  // An enabling also ends whatever else was tweening the object.
  tween::Scale(loop, Vec3(3), 1);
  loop->SetActive(false);
  loop->SetActive(true);
  Frames();
  EXPECT_LT(height(), .1f);
  Seconds(.5f);
  EXPECT_NEAR(height(), 1, .05f);
  EXPECT_THAT(loop->transform().localScale(), IsNear(Vec3(1)));
}

TEST_F(MotionTest, AGlideMovesAndTurnsByItsOffsetsOnce) {
  const Ref<Object> glide =
      Spawn("  SuperSimpleGlidework move=1,0,-2 rotate=0,90,0 time=1\n  position 1 0 0\n  rotation 0 10 0");
  Seconds(.5f);
  EXPECT_THAT(glide->transform().localPosition(), IsNear(Vec3(1.5f, 0, -1), .05f));
  // Well past its one second, so a glide that repeated would be somewhere else. The end is start
  // plus offset: 1 + 1 and 0 - 2 for the place, 10 + 90 for the turn.
  Seconds(2);
  EXPECT_THAT(glide->transform().localPosition(), IsNear(Vec3(2, 0, -2)));
  EXPECT_THAT(glide->transform().localEulerAngles(), IsNear(Vec3(0, 100, 0), 1e-2f));
}

TEST_F(MotionTest, ADraggedModelCoastsToRestEitherWayRound) {
  for (const float velocity : {3.0f, -3.0f}) {
    const Ref<Object> root = Spawn(
        "  SuperDragRotate rotateObj=Model rotationSpeed=.5 rotationDamping=6\n"
        "  object Model");
    const auto drag = root->GetComponent<SuperDragRotate>();
    const Ref<Object> model = root->Find("Model");
    drag->OnBeginDrag({});
    // For 3, the 6 pixels across at .5 give 3 degrees; the 7 in the other direction play no part.
    drag->OnDrag({.delta = {velocity * 2, 7}});  // degrees per frame, from pixels at half a degree each
    EXPECT_EQ(drag->_rotationVelocity, velocity);
    Frames(5);  // held still, it does not coast
    EXPECT_EQ(drag->_rotationVelocity, velocity);
    drag->OnEndDrag({});
    Frames();
    EXPECT_NEAR(drag->_rotationVelocity, velocity * 29 / 30, 1e-5f);  // a tenth less in each frame
    EXPECT_NEAR(std::abs(drag->deltaVelocity), .1f, 1e-5f);
    // A damping of 6 a second takes .1 off in each frame, so a speed of 3 needs 30 frames, and one
    // has already passed.
    Frames(29);
    EXPECT_NEAR(drag->_rotationVelocity, 0, 1e-5f) << velocity;
    // 3 while dragged, then 2.9 down to 0: 46.5 degrees in all, about its own downward axis.
    EXPECT_THAT(Facing(*model), IsNear(Vec3(std::sin(Radians(-46.5f * velocity / 3)), 0,
                                            std::cos(Radians(46.5f * velocity / 3))),
                                       1e-3f))
        << velocity;
    const Vec3 rest = Facing(*model);
    Frames(10);
    EXPECT_THAT(Facing(*model), IsNear(rest, 1e-5f)) << velocity;
    drag->OnBeginDrag({});
    drag->OnDrag({.delta = {10, 0}});
    drag->OnEndDrag({});
    // The 10 pixels left 5 degrees a frame to coast on, and StopRotate must end that before the
    // next frame turns the model.
    drag->StopRotate();
    const Vec3 stopped = Facing(*model);
    Frames(3);
    EXPECT_THAT(Facing(*model), IsNear(stopped));
  }
}

TEST_F(MotionTest, ACoastThatIsNoWholeNumberOfStepsNeverTurnsBack) {
  const Ref<Object> root =
      Spawn("  SuperDragRotate rotateObj=. rotationSpeed=1 rotationDamping=6\n  rotation 0 100 0");
  const auto drag = root->GetComponent<SuperDragRotate>();
  // In steps of .1 a speed of .25 goes to .15 and .05 and must then stop at 0, not pass on to
  // -.05. The two directions cancel out, so the object ends at the 100 degrees it began with.
  for (const float velocity : {-.25f, .25f}) {
    drag->OnBeginDrag({});
    drag->OnDrag({.delta = {velocity, 0}});
    drag->OnEndDrag({});
    for (int frame = 0; frame < 5; ++frame) {
      Frames();
      // The product turns negative as soon as the speed has changed its sign.
      EXPECT_GE(drag->_rotationVelocity * velocity, 0) << velocity << " frame " << frame;
    }
    EXPECT_EQ(drag->_rotationVelocity, 0) << velocity;
  }
  // Each way it went .25 + .15 + .05 degrees.
  EXPECT_NEAR(root->transform().localEulerAngles().y, 100, 1e-3f);
}

TEST_F(MotionTest, AnElementMovesToItsNewPlaceAndBack) {
  const Ref<Object> root = Spawn(R"(
  SuperMoveUI targetUI=Panel originalX=10 originalY=20 originalZ=0 newX=-30 newY=40 newZ=5
  Button onClick=MoveUI
  another Button onClick=ResetUI
  object Panel)");
  // The buttons come in the order of their lines. ResetUI goes to the original place written in
  // the fields; the panel is spawned without a position of its own.
  const auto buttons = root->GetComponents<Button>();
  const Transform& panel = root->Find("Panel")->transform();
  buttons[0]->onClick.Emit();
  EXPECT_THAT(panel.anchoredPosition(), IsNear(Vec3(-30, 40, 5)));
  buttons[1]->onClick.Emit();
  EXPECT_THAT(panel.anchoredPosition(), IsNear(Vec3(10, 20, 0)));
}

TEST_F(MotionTest, TheContentCheckFindsWhatIsMissing) {
  // Four templates leave a required reference unset, and the loop has a time of 0, which would
  // give it no length to glide over.
  AddContent(R"(
template Kit/Follow
  SuperUpdateFollowPositionXY
template Kit/Turret
  SuperLootAtForward
template Kit/Loop
  SuperMoveLoop time=0
template Kit/Drag
  SuperDragRotate
template Kit/Move
  SuperMoveUI
)");
  EXPECT_THAT(CheckContent(), testing::UnorderedElementsAre(
                                  HasSubstr("`followObject` must be set"), HasSubstr("`me` must be set"),
                                  HasSubstr("`time` must be above 0"), HasSubstr("`rotateObj` must be set"),
                                  HasSubstr("`targetUI` must be set")));
}

}  // namespace
