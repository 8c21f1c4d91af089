/*
 * Spawns components that depend on the screen's proportions and checks which variant, field of
 * view, scale or offset they pick. OnScreen sets the size and spawns the quality manager together
 * with the scene under test. The cases cover the first start, a second enabling and a resize while
 * the scene is running.
 */
#include "platform/screen/device_class.h"

#include "app/game_components.h"
#include "data/profile/player_pref.h"
#include "engine/core/screen.h"
#include "platform/quality/super_quality.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class DeviceClassTest : public EngineTest {
 protected:
  DeviceClassTest() { RegisterGameComponents(); }

  // The quality manager publishes the device class, which the components below read.
  Ref<Object> OnScreen(int width, int height, std::string_view body) {
    // The size comes first, so that the components already meet it while they are being spawned.
    screen().Resize(width, height);
    return Spawn(std::string("  SuperQualityV2\n  SuperQuality_Resolution\n") + std::string(body));
  }
};

TEST_F(DeviceClassTest, EachSchemeOfBandsPicksItsVariantAndItsView) {
  struct Case {
    int width, height;
    bool landscape;
    std::string shown;  // by the thresholds at 1.4 and 2
    float flagFov;      // by the flags at 1.5 and 1.9
    float mainFov;      // by the orientation proportion
  };
  // Variant and flags go by height over width even in landscape: 1920 by 1080 gives .56 and counts
  // as a tablet, while the main camera takes its landscape value, 14. Upright, 1920 / 1080 is 1.78
  // and lies in the middle band of both schemes; 2436 / 1125 is 2.17 and lies above both.
  const Case cases[] = {
      {1080, 1920, false, "Phone", 20, 12}, {1536, 2048, false, "Tablet", 10, 11},
      {1125, 2436, false, "Tall", 30, 13},  {1440, 2560, false, "Phone", 20, 12},
      {1920, 1080, true, "Tablet", 10, 14}, {2048, 1536, true, "Tablet", 10, 11},
  };
  for (const auto& [width, height, landscape, shown, flagFov, mainFov] : cases) {
    QN_PlayerPref::SetScreenRotateOn(landscape);
    const Ref<Object> root = OnScreen(width, height, R"(
  IphoneOrIpad_Enable ipadObject=Tablet iphoneObject=Phone newIphoneObject=Tall
  iPadCameraFOV cam=View ipad=10 iphone=20 newIphone=30
  object Tablet
  object Phone
  object Tall
  object View
    Camera
  object Main
    Camera
    MainCamera_IphoneOrIpad landscapeFov=14 ipadFov=11 iphoneFov=12 newIphoneFov=13)");
    Frames();
    std::string active;
    for (const auto& child : root->children()) {
      // The two cameras are active children as well and are left out. Joining the names makes two
      // active variants show up as one wrong word.
      if (child->activeSelf() && !child->GetComponent<Camera>()) active += child->name;
    }
    const std::string seen = Format("{}x{}", width, height);
    EXPECT_EQ(active, shown) << seen;
    EXPECT_EQ(root->Find("View")->GetComponent<Camera>()->fieldOfView, flagFov) << seen;
    EXPECT_EQ(root->Find("Main")->GetComponent<Camera>()->fieldOfView, mainFov) << seen;
    Destroy(*root);
    Frames();
  }
}

TEST_F(DeviceClassTest, TheNotchShiftHappensOnceUntilUndone) {
  // The second screen is taller still, 2.28 against 2.17, and is not shifted: being tall is not
  // enough.
  const std::pair<int, float> cases[] = {{2436, -40}, {2560, 0}};
  for (const auto& [height, lowered] : cases) {
    const Ref<Object> root = OnScreen(1125, height, R"(
  Canvas
  object Bar anchor=top-edge size=0,100
    SuperMoveCanvas_Iphone plus=40 movedown=true)");
    const Ref<Object> bar = root->Find("Bar");
    // The shift has been made by the time Spawn returns, so the earlier place is worked out by
    // taking the expected shift off again. Undo must lead back to exactly this value.
    const Vec2 before = bar->transform().offsetMax() - Vec2(0, lowered);
    Frames();
    bar->SetActive(false);
    bar->SetActive(true);
    EXPECT_EQ(bar->transform().offsetMax().y - before.y, lowered) << height;
    bar->GetComponent<SuperMoveCanvas_Iphone>()->Undo();
    EXPECT_EQ(bar->transform().offsetMax().y - before.y, 0) << height;
  }
}

TEST_F(DeviceClassTest, TheBandScalerHandsOverToTheToolkitsScalerOnItsSecondEnabling) {
  const Ref<Object> root = OnScreen(1536, 2048, R"(
  object Hud
    Canvas
    CanvasScaler
    another SuperCanvasScaler
    CanvasScaler_IphoneOrIpad ipadScale=1 iphoneScale=.5 newIphoneScale=0)");
  Frames();
  const Ref<Object> hud = root->Find("Hud");
  const Ref<CanvasScaler_IphoneOrIpad> band = hud->GetComponent<CanvasScaler_IphoneOrIpad>();
  EXPECT_TRUE(band->scs->enabled());
  EXPECT_EQ(band->scs->match, 1);
  EXPECT_FALSE(band->cs->enabled());
  // Switching the object off and on is the second enabling. The first left the band's own scaler
  // in charge, with match 1 from ipadScale, as 2048 / 1536 is a tablet.
  hud->SetActive(false);
  hud->SetActive(true);
  EXPECT_FALSE(band->scs->enabled());
  EXPECT_TRUE(band->cs->enabled());
  EXPECT_EQ(band->cs->match, 1);
  EXPECT_EQ(band->enableCount, 2);
}

TEST_F(DeviceClassTest, SizesFollowTheReferenceAndTheLaterRuleWins) {
  const Ref<Object> root = OnScreen(1080, 1920, R"(
  Canvas
  object Reference size=200,100
  object Sized size=10,10
    SuperUIRatio referenceUI=Reference ratio=.5 plus=7 heightByHeightRatio=true heightByHeightPlus=true
  object Scaled scale=2,4,1
    object Inner
      OnEnableWorldScale1InCanvas mother=Scaled)");
  Frames();
  // The ratio rule alone would give a height of 100 * .5 = 50, the plus rule gives 100 + 7 = 107,
  // and the latter stands. The width has no rule and stays 10.
  EXPECT_EQ(root->Find("Sized")->transform().size(), Vec2(10, 107));
  EXPECT_EQ(root->Find("Scaled/Inner")->transform().localScale(), Vec3(.5f, .25f, 1));
}

TEST_F(DeviceClassTest, AResizeAppliesTheNewBandsAtOnce) {
  const Ref<Object> root = OnScreen(1080, 1920, R"(
  iPadCameraFOV cam=View ipad=10 iphone=20 newIphone=30
  IphoneOrIpad_Enable ipadObject=Tablet iphoneObject=Phone
  object Tablet
  object Phone
  object View
    Camera)");
  Frames();
  // No frame runs between the resize and the checks, so the components must react within the call.
  screen().Resize(1536, 2048);
  EXPECT_EQ(root->Find("View")->GetComponent<Camera>()->fieldOfView, 10);
  EXPECT_TRUE(root->Find("Tablet")->activeSelf());
  EXPECT_FALSE(root->Find("Phone")->activeSelf());
}

}  // namespace
