/*
 * Plays the ship's departure and arrival against the clock and checks which camera and canvas
 * show, where the ship is and when the callbacks run. Both journeys hand the view over between the
 * main camera and the ship point's own camera, so these tests watch the two as a pair. The ship's
 * small motions, the reward texts and the arithmetic of the ship-only view are covered as well.
 * Each wait adds to the ones before it, so changing one shifts all later checks of that test.
 */
#include "battle/ship/ship_point.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "services/widgets/super_base.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// The quotient is a whole number and at least 1: 2340 / 1080 gives 2 and so 30 / 2 = 15, while 720
// / 1280 gives 0 and is raised to 1. A width of 0 cannot be divided by, and the view comes back
// unchanged.
TEST(ShipOnlyFieldOfViewTest, DividesByTheWholeQuotientOfTheScreensHeightByItsWidth) {
  const struct {
    int width, height;
    float seen;
  } cases[] = {
      {1080, 1920, 30},                   // quotient 1: the same view
      {1080, 2340, 15},                   // 2.17 counts as 2
      {1536, 2048, 30}, {1280, 720, 30},  // wider than tall counts as square
      {0, 720, 30},
  };
  for (const auto& screen : cases) {
    EXPECT_FLOAT_EQ(KY_ShipPoint::ShipOnlyFieldOfView(30, screen.width, screen.height), screen.seen)
        << screen.width << " x " << screen.height;
  }
}

// The battle's mooring with a leave point of its own, a stand-in ship and the board's camera.
class ShipPointTest : public EngineTest {
 protected:
  ShipPointTest() {
    MountGameAssets();
    const Ref<Object> scene = Spawn(R"(
  object Eye position=-40,62,-40 rotation=45,45,0 tag=MainCamera
    Camera fieldOfView=10 nearClip=40 farClip=200
    TouchGestures
    TouchCamera
  object Mooring : Prefabs/BattleShipPoint position=2,-.5,-4
    KY_ShipPoint shipLeavePoint=LeavePoint
    object LeavePoint position=16,0,0
)");
    main = scene->Find("Eye")->GetComponent<Camera>();
    ship = scene->Find("Mooring")->GetComponent<KY_ShipPoint>();
    // The hull has to hang under parentHere, because the departure moves what is there to the
    // ship-only layer.
    hull = Spawn("  ModelRenderer model=Models/Building/Ship4", ship->parentHere);
    Frames();
  }

  bool Shown(const Ref<Object>& object) const { return object->activeInHierarchy(); }
  // What travels is shipMove. The ship point's own object stays at the mooring, which lets the
  // arrival test use it as the goal.
  Vec3 ShipAt() const { return ship->shipMove->transform().position(); }

  Ref<Camera> main;
  Ref<KY_ShipPoint> ship;
  Ref<Object> hull;
};

TEST_F(ShipPointTest, TheDepartureActsAtOnePointSevenOverAFrozenBlurWhileTheShipStillSails) {
  int left = 0;
  ship->ShipLeave_MainGame([&] { ++left; });
  EXPECT_TRUE(Shown(ship->cameraHere->object()));
  EXPECT_FALSE(Shown(main->object()));
  // Both cameras stand at the same place at the switch, so the picture does not jump.
  EXPECT_THAT(ship->cameraHere->transform().position(), IsNear(main->transform().position()));
  // The ship-only camera sees the ship alone.
  EXPECT_EQ(hull->layer, KY_ShipPoint::kShipOnlyLayer);
  EXPECT_TRUE(ship->blurCamera->enabled());

  // A disabled camera and one with an update rate of 0 both count as 0 here, since neither
  // refreshes the blurred picture.
  const auto blurRate = [&] { return ship->blurCamera->enabled() ? ship->blurCamera->maxUpdateRate : 0; };
  Seconds(1.4f);
  EXPECT_EQ(blurRate(), 0);
  Seconds(0.08f);  // 1.48 s
  // The blur is refreshed only for a short while around 1.5 s, starting just before the canvas
  // that displays it appears. Started later, the canvas would have nothing to show at first.
  EXPECT_EQ(blurRate(), 60);
  EXPECT_FALSE(Shown(ship->shipOnlyCanvas));
  Seconds(0.05f);  // 1.53 s
  EXPECT_TRUE(Shown(ship->shipOnlyCanvas));
  EXPECT_TRUE(Shown(ship->blurCanvasAnimation->object()));
  EXPECT_TRUE(Shown(ship->blurCamera->object()));
  Seconds(0.05f);  // 1.58 s: what was copied stays
  EXPECT_EQ(blurRate(), 0);
  // The repeated call comes while the first departure runs. It must neither restart the clock, as
  // the callback is still due at 1.7 s, nor add a callback of its own.
  ship->ShipLeave_MainGame([&] { ++left; });  // a second tap of Go
  Seconds(0.1f);                              // 1.68 s
  EXPECT_EQ(left, 0);
  Seconds(0.05f);  // 1.73 s
  EXPECT_EQ(left, 1);
  const Vec3 leavePoint = ship->shipLeavePoint->transform().position();
  // The callback does not wait for the ship, which is still more than one unit short of its leave
  // point and gets there within the next 0.4 s.
  EXPECT_GT(glm::distance(ShipAt(), leavePoint), 1);
  Seconds(0.4f);
  EXPECT_THAT(ShipAt(), IsNear(leavePoint));
  EXPECT_EQ(left, 1);
}

TEST_F(ShipPointTest, TheArrivalCallsBackOnArrivingAndOnceTheMainCameraHasTheViewAgain) {
  // Both callbacks write into one string, so it shows their order and also that neither ran twice.
  std::string ran;
  const Vec3 mooring = ship->transform().position();
  Vec3 handedOverAt(0);
  ship->ShipEnter_Battle([&] { ran += "arrived "; },
                         [&] {
                           ran += "ready";
                           // The position is taken inside the callback, at the very moment of the
                           // handover, and not after the camera has been switched off.
                           handedOverAt = ship->cameraHere->transform().position();
                         });
  EXPECT_THAT(ShipAt(), IsNear(ship->shipStartPoint->transform().position()));
  EXPECT_TRUE(Shown(ship->cameraHere->object()));
  EXPECT_FALSE(Shown(main->object()));
  // The departure's picture fades away.
  EXPECT_TRUE(Shown(ship->blurCanvasAnimation->object()));
  Seconds(0.25f);
  EXPECT_FALSE(Shown(ship->blurCanvasAnimation->object()));
  EXPECT_FALSE(Shown(ship->shipOnlyCanvas));

  Seconds(1.22f);  // 1.47 s
  EXPECT_EQ(ran, "");
  Seconds(0.06f);  // 1.53 s
  // The first callback falls between 1.47 and 1.53 s, the second between 1.83 and 1.88 s. The main
  // camera gets the view back with the second one only.
  EXPECT_EQ(ran, "arrived ");
  Seconds(0.3f);  // 1.83 s
  EXPECT_EQ(ran, "arrived ");
  EXPECT_TRUE(Shown(ship->cameraHere->object()));
  Seconds(0.05f);  // 1.88 s
  EXPECT_EQ(ran, "arrived ready");
  EXPECT_TRUE(Shown(main->object()));
  EXPECT_FALSE(Shown(ship->cameraHere->object()));
  EXPECT_THAT(handedOverAt, IsNear(main->transform().position()));
  Seconds(0.2f);
  EXPECT_THAT(ShipAt(), IsNear(mooring));
}

TEST_F(ShipPointTest, AnArrivalWhoseShipPointIsGoneCallsNothingBack) {
  std::string ran;
  ship->ShipEnter_Battle([&] { ran += "arrived "; }, [&] { ran += "ready"; });
  Seconds(1);
  // The ship point goes at 1 s, before either callback is due, and the test then runs to 2.5 s,
  // well past both. A callback that outlived its ship point could reach objects that went with it.
  Destroy(ship->object());
  Seconds(1.5f);
  EXPECT_EQ(ran, "");
}

TEST_F(ShipPointTest, TheShipHopsForUnitsBobsForLootAndBobsUpWhenShown) {
  const Transform& rocker = ship->animatorHere->transform();
  const float rest = rocker.localPosition().y;
  ship->ShipJump();
  Seconds(0.25f);
  EXPECT_GT(rocker.localPosition().y, rest + 0.12f);
  // The second lets the rocker come back to rest, as the next motion is measured from the same
  // height.
  Seconds(1);
  ship->ShipJumpSmall();
  Seconds(0.1f);
  EXPECT_LT(rocker.localPosition().y, rest - 0.03f);
  Seconds(1);
  ship->ShowShip();
  Frames(2);
  EXPECT_LT(rocker.localScale().x, 0.6f);
  Seconds(1);
  EXPECT_NEAR(rocker.localScale().x, 1, 0.01f);
  // Nothing calls these two, but they must fit the ship's motions all the same.
  ship->ShipEnter_MainGame();
  ship->ShipLeave_Battle();
  Seconds(1);
}

TEST_F(ShipPointTest, LootArrivingInQuickSuccessionShowsARewardTextForEachThatFadesOnItsOwn) {
  ship->ShowShipRewardText(1003, 3, nullptr);
  Seconds(0.5f);
  ship->ShowShipRewardText(1005, 1, resources().Load<Sprite>("Sprite/Icon/Coin"));
  Seconds(0.5f);
  ship->ShowShipRewardText(1006, 12, nullptr);
  Seconds(0.8f);  // 1.8 s after the first

  std::vector<std::string> texts;
  std::vector<float> alphas;
  for (const auto& child : ship->shipPopupText->object().parent()->children()) {
    // The copies are siblings of the hidden pattern they are made from. Skipping inactive children
    // leaves the pattern out of the lists.
    if (!child->activeInHierarchy()) continue;
    const SuperBase& parts = *child->GetComponent<SuperBase>();
    texts.push_back(parts.myText.at(0)->text());
    alphas.push_back(parts.myCanvasGroup.at(0)->alpha);
  }
  EXPECT_THAT(texts, testing::ElementsAre("Wood +3", "Rock +1", "Soul +12"));
  ASSERT_EQ(alphas.size(), 3u);
  // The texts are now 1.8, 1.3 and 0.8 s old. Only the oldest has begun to fade, so the time runs
  // for each text separately and a new one does not reset the others.
  EXPECT_LT(alphas[0], 0.7f);
  EXPECT_EQ(alphas[1], 1);
  EXPECT_EQ(alphas[2], 1);
  EXPECT_FALSE(Shown(ship->shipPopupText->object()));
}

}  // namespace
