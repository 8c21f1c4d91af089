/*
 * Checks how a quality tier is chosen, stored and applied to the render size, the time steps and
 * the objects in a scene. The tier lives in the static SuperConstant::QualitySettingNum, which a
 * case either writes directly before spawning or has a manager fill from memory size and
 * preferences. A stored RecommendQualityNum marks a later launch, and setting_Quality then holds
 * the tier to use. Render sizes start from a 540 x 960 screen unless the case resizes it.
 */
#include "platform/quality/super_quality.h"

#include "app/game_components.h"
#include "data/profile/player_pref.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/host/host.h"
#include "platform/quality/super_constant.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class QualityTest : public EngineTest {
 protected:
  QualityTest() { RegisterGameComponents(); }

  static Preferences& preferences() { return host().preferences(); }
  // Spawning the manager runs the whole setup at once, so one call stands for one launch, and a
  // caller may ignore the result.
  Ref<SuperQualityV2> Manager() { return Spawn("  SuperQualityV2")->GetComponent<SuperQualityV2>(); }
  static Vec2 RenderSize() { return Vec2(screen().renderWidth, screen().renderHeight); }
};

TEST_F(QualityTest, TheFirstLaunchTakesItsTierFromMemoryAndStoresIt) {
  struct Case {
    int megabytes;
    int tier;
    Vec2 render;  // of a 540 x 960 screen, divided in single precision: 540 / 1.2 falls just short of 450
  };
  // A limit belongs to the tier above it: 3099 gives tier 1 and 3100 gives tier 2. Tier 0 renders
  // at 540 / 1.5 = 360 by 960 / 1.5 = 640, and from tier 3 on the size is left whole.
  const Case cases[] = {
      {2048, 0, {360, 640}}, {2100, 1, {449, 799}}, {3099, 1, {449, 799}},
      {3100, 2, {449, 799}}, {4199, 2, {449, 799}}, {4200, 3, {540, 960}},
      {6200, 4, {540, 960}}, {8199, 4, {540, 960}}, {8200, 5, {540, 960}},
  };
  for (const auto& [megabytes, tier, render] : cases) {
    // Only the recommendation is removed. The setting_Quality of the case before is still stored
    // and has to be overwritten, so it is the missing recommendation that makes a first launch.
    preferences().Delete("RecommendQualityNum");
    scripted->facts.memoryMegabytes = megabytes;
    Manager();
    EXPECT_EQ(SuperConstant::QualitySettingNum, tier) << megabytes;
    EXPECT_EQ(preferences().Get("setting_Quality", -1), tier);
    EXPECT_EQ(preferences().Get("RecommendQualityNum", -1), tier);
    EXPECT_EQ(screen().quality, tier);
    EXPECT_EQ(RenderSize(), render) << megabytes;
  }
  EXPECT_TRUE(scripted->screenAwake);
  EXPECT_EQ(screen().verticalSyncCount, 0);
}

TEST_F(QualityTest, LaterLaunchesTakeTheStoredTierAndAlwaysDivideTheRealScreen) {
  // The three values differ on purpose: 16000 megabytes would give tier 5 on a first launch and
  // the recommendation says 0, so a result of 1 can only come from setting_Quality.
  preferences().Set("RecommendQualityNum", 0);
  preferences().Set("setting_Quality", 1);
  scripted->facts.memoryMegabytes = 16000;
  const Ref<SuperQualityV2> manager = Manager();
  EXPECT_EQ(SuperConstant::QualitySettingNum, 1);
  EXPECT_EQ(RenderSize(), Vec2(449, 799));
  // Every run starts from the window, never from the resolution that the run before chose.
  manager->DoThis();
  Manager();
  Frames();
  // Had a run divided the current render width instead, 449 / 1.2 would have given 374.
  EXPECT_EQ(RenderSize(), Vec2(449, 799));
  EXPECT_EQ(manager->initialWidth, 540);

  // A negative stored tier ends at the top quality with the full size, just as 5 does, and not at
  // the lowest.
  for (const int stored : {5, -1}) {
    preferences().Set("setting_Quality", stored);
    manager->DoThis();
    EXPECT_EQ(RenderSize(), Vec2(540, 960)) << stored;
    EXPECT_EQ(screen().quality, 5) << stored;
  }
}

TEST_F(QualityTest, AResizeLaysOutForTheNewShapeAlone) {
  preferences().Set("RecommendQualityNum", 2);
  preferences().Set("setting_Quality", 2);
  const Ref<SuperQualityV2> manager = Manager();
  int relaid = 0;
  SuperQualityV2::relaid.Add([&relaid] { ++relaid; });
  EXPECT_TRUE(manager->iphone);
  screen().Resize(1280, 720);
  EXPECT_EQ(relaid, 1);
  // The tier's divisor of 1.2 is applied to the new window: 1280 / 1.2 = 1066.67, cut to 1066, and
  // 720 / 1.2 = 600.
  EXPECT_EQ(RenderSize(), Vec2(1066, 600));
  // Height over width is now 720 / 1280 = 0.5625, far below 1.5, so a wide window lands in the
  // ipad class.
  EXPECT_TRUE(manager->ipad);
  EXPECT_FALSE(manager->iphone);
}

TEST_F(QualityTest, TheDeviceClassFollowsTheScreensProportion) {
  struct Case {
    int width, height;
    bool ipad, iphone, newIphone;
  };
  // The proportion is height over width, and exactly one flag is set in each case. Below 1.5 it is
  // ipad, and the last row sits right at the upper limit of iphone.
  const Case cases[] = {
      {1080, 1920, false, true, false},  // 1.778
      {1536, 2048, true, false, false},  // 1.333
      {1125, 2436, false, false, true},  // 2.165
      {1000, 1500, false, true, false},  // exactly 1.5 is a phone
      {1000, 1900, false, true, false},  // 1.9 as a float lies just below 1.9
  };
  for (const auto& [width, height, ipad, iphone, newIphone] : cases) {
    screen().Resize(width, height);
    const Ref<SuperQualityV2> manager = Manager();
    EXPECT_EQ(manager->ipad, ipad) << width << 'x' << height;
    EXPECT_EQ(manager->iphone, iphone) << width << 'x' << height;
    EXPECT_EQ(manager->newIphone, newIphone) << width << 'x' << height;
    // A manager that is still alive reacts to a resize, so the old one goes, with a frame to
    // finish, before the next size is set.
    Destroy(manager->object());
    Frames();
  }
}

TEST_F(QualityTest, ObjectsKeepRemoveOrShowThemselvesByTier) {
  // What is left of A (destroyer, 3), B and C (array destroyer, 3), D (shown by an enabler from 3), E
  // (disabled below 3) and F's renderer (below 3).
  const std::pair<int, std::string> cases[] = {{2, "     f"}, {3, "ABCDEF"}, {6, "ABCDEF"}};
  for (const auto& [tier, expected] : cases) {
    // Written before the spawn, so that the components find this tier whenever they first read it.
    SuperConstant::QualitySettingNum = tier;
    const Ref<Object> root = Spawn(R"(
  object A
    SuperQualityV2_Destroyer minimumQuality=3
  object Lists
    SuperQualityV2_ArrayDestroyer obj=B,C minimumQuality=3
    SuperQualityV2_ArrayEnabler obj=none,D minimumQuality=3
    SuperQualityV2_Disable objHere=E minimumQuality=3
    SuperQualityV2_DisableMeshRenderer rendererHere=F minimumQuality=3
    object B
    object C
    object D active=false
    object E
    object F
      ModelRenderer)");
    Frames();
    std::string left;
    for (const std::string name : {"A", "Lists/B", "Lists/C", "Lists/D", "Lists/E"}) {
      const Ref<Object> found = root->Find(name);
      // A destroyed object and an inactive one both leave a blank. Tier 2 thus gives five blanks
      // and a small f, while tier 3, the minimum itself, already keeps everything. D starts
      // inactive, so its letter shows that the enabler got past the none ahead of it.
      left += found && found->activeSelf() ? name.back() : ' ';
    }
    left += root->Find("Lists/F")->GetComponent<ModelRenderer>()->enabled() ? 'F' : 'f';
    EXPECT_EQ(left, expected) << tier;
  }
}

TEST_F(QualityTest, ATierBoundObjectIsKeptOnlyWhereItsFlagsAllow) {
  // Kept at tiers 0 .. 5 with neither flag, with MidQuality only, with both.
  const std::pair<std::string, std::string> cases[] = {
      {"", "     K"}, {" MidQuality=true", "   KKK"}, {" LowQuality=true MidQuality=true", "KKKKKK"}};
  // The place in the string is the tier: three blanks and KKK mean destroyed at 0 to 2 and kept
  // from 3 to 5.
  for (const auto& [flags, expected] : cases) {
    std::string kept;
    for (int tier = 0; tier <= 5; ++tier) {
      SuperConstant::QualitySettingNum = tier;
      const Ref<Object> object = Spawn("  SuperQuality destroyMe=true" + flags);
      Frames();
      kept += object ? 'K' : ' ';
    }
    EXPECT_EQ(kept, expected) << flags;
  }
  SuperConstant::QualitySettingNum = 0;
  // Without destroyMe the object is only switched off, here after half a second: still active at
  // .4 s, inactive but not destroyed at .6 s.
  const Ref<Object> hidden = Spawn("  SuperQuality delay=.5");
  Seconds(.4f);
  EXPECT_TRUE(hidden->activeSelf());
  Seconds(.2f);
  EXPECT_TRUE(hidden && !hidden->activeSelf());
}

TEST_F(QualityTest, TheOlderManagerDividesByItsOwnTableAndSetsTheTimeSteps) {
  struct Case {
    int tier;
    Vec2 render;
    float frame, particles;
  };
  // The divisors are 3, 2, 1.5, 1.2 and 1. Tier 3 comes to a full 450 x 800 here, where
  // SuperQualityV2 gets 449 x 799 from the same 1.2. Lower tiers allow longer time steps.
  const Case cases[] = {{0, {180, 320}, .75f, .12f},
                        {1, {270, 480}, .65f, .1f},
                        {2, {360, 640}, .55f, .08f},
                        {3, {450, 800}, .45f, .06f},
                        {5, {540, 960}, .35f, .04f}};
  for (const auto& [tier, render, frame, particles] : cases) {
    SuperConstant::QualitySettingNum = tier;
    Spawn("  SuperQuality_Resolution");
    Seconds(.2f);
    EXPECT_EQ(RenderSize(), render) << tier;
    EXPECT_FLOAT_EQ(frameTime().maximumDelta, frame);
    EXPECT_FLOAT_EQ(frameTime().maximumParticleDelta, particles);
  }
  QN_PlayerPref::SetScreenRotateOn(true);
  screen().Resize(1920, 1080);
  const Ref<SuperQuality_Resolution> landscape =
      Spawn("  SuperQuality_Resolution")->GetComponent<SuperQuality_Resolution>();
  Frames();
  EXPECT_EQ(landscape->originalWidth, 1920);
  // Height over width again: 1080 / 1920 = .5625.
  EXPECT_FLOAT_EQ(landscape->proportion, .5625f);
}

TEST_F(QualityTest, TheInterfaceDisablerSwitchesOnlyWhenTheTierChanges) {
  SuperConstant::QualitySettingNum = 1;
  const Ref<Object> root = Spawn(R"(
  SuperQuality_Resolution
  object Disabler
    SuperQuality_UIDisabler objectHere=Glow imageHere=Picture
  object Glow
  object Picture
    Image)");
  Seconds(.3f);
  const Ref<Object> glow = root->Find("Glow");
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_FALSE(root->Find("Picture")->GetComponent<Image>()->enabled());
  // Switched on by hand behind the disabler's back. As the tier is still 1, doThis must leave it
  // on, where a plain repeat would hide it again.
  glow->SetActive(true);
  root->Find("Disabler")->GetComponent<SuperQuality_UIDisabler>()->doThis();
  EXPECT_TRUE(glow->activeSelf());

  SuperConstant::QualitySettingNum = 2;
  // The shared instance comes from the SuperQuality_Resolution in the spawned text, which
  // therefore has to be there. Tier 2 brings back the picture that tier 1 had hidden.
  SuperQuality_Resolution::instance->checkResolution();
  Seconds(.3f);
  EXPECT_TRUE(root->Find("Picture")->GetComponent<Image>()->enabled());
}

TEST_F(QualityTest, MaxQualityHoldsTheTierAtFour) {
  preferences().Set("RecommendQualityNum", 1);
  preferences().Set("setting_Quality", 1);
  Manager();
  // The manager has just set the tier to 1 from the preferences, so the 4 can only come from
  // MaxQuality.
  Spawn("  MaxQuality");
  EXPECT_EQ(SuperConstant::QualitySettingNum, 4);
  EXPECT_EQ(screen().quality, 4);
}

}  // namespace
