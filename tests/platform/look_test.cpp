/*
 * Checks the components that set a scene's look: two kinds of environment, texture scrollers and
 * material switches. They write to the scene look, to shared materials or to a renderer's
 * material, and the tests read the same places back. Several environments may be alive at once, so
 * the order in which they are spawned decides which one rules. The music test also needs the
 * game's own assets, while the others make do with the fixture's plain cube and materials.
 */
#include "platform/look/environment.h"

#include "app/game_components.h"
#include "engine/core/frame_time.h"
#include "engine/scene/world.h"
#include "platform/look/moving_texture.h"
#include "platform/quality/super_constant.h"
#include "services/sound/sound_handler.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class LookTest : public EngineTest {
 protected:
  LookTest() {
    RegisterGameComponents();
    AddContent(R"(
model Test/Cube
  box size=1,1,1 bevel=0
material Test/Water
material Test/Sand
material Test/Rock)");
  }

  // Loading a path again yields the same shared material, so changes made by a component are
  // visible through it and it can be compared with what a renderer holds.
  static Asset<Material> Named(std::string_view path) { return resources().Load<Material>(path); }
};

TEST_F(LookTest, ANewerEnvironmentReplacesOrHidesThePreviousOne) {
  const Ref<Object> first = Spawn("  SuperEnvironment isInstance=true ambientColor=#102030");
  const Ref<Object> second =
      Spawn("  SuperEnvironment isInstance=true destroyPrevious=true fogEndDistance=90");
  Frames();
  EXPECT_FALSE(first);
  EXPECT_EQ(SuperEnvironment::instance.get(), second->GetComponent<SuperEnvironment>().get());
  EXPECT_EQ(sceneLook().fogEnd, 90);

  // The third hides the second while it is being spawned, with no frame in between. Its
  // destruction counts as a disabling, which brings the second back.
  const Ref<Object> third =
      Spawn("  SuperEnvironment isInstance=true disablePrevious=true enablePreviousWhenDisable=true");
  EXPECT_FALSE(second->activeSelf());
  Destroy(*third);
  Frames();
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(LookTest, TheNewerEnvironmentColoursItsMaterialsAndTheLook) {
  AddContent("sprite Test/Ripples size=8,8\n  rect");
  Spawn(R"(
  SuperEnvironment UseFog=true fogColor=#112233 ambientColor=#445566 shadowDistance=55
    Color3 #00ff00
    Color3Mat1 Test/Sand
    GNDLayer1FogMat Test/Rock
    GNDLayer1
      fogColor #ff0000
      fogStart 10
      fogEnd 20
    mpLayer2Mat Test/Water
    mpLayer2
      color #0000ff
      texture Test/Ripples
    XchangeMaterial none,Test/Rock
    XchangeMaterialColor #ffffff,#ffffff)");
  // No frame has run yet: the environment applies its values while it is being spawned.
  EXPECT_TRUE(sceneLook().fog);
  EXPECT_EQ(sceneLook().ambientSky, Color::FromBytes(0x44, 0x55, 0x66));
  EXPECT_EQ(sceneLook().shadowDistance, 55);
  EXPECT_EQ(Named("Test/Sand")->color, Color::FromBytes(0, 255, 0));
  EXPECT_EQ(Named("Test/Rock")->fogColor, Color::FromBytes(255, 0, 0));
  EXPECT_EQ(Named("Test/Rock")->fogEnd, 20);
  // A list whose first entry is empty is not there.
  EXPECT_EQ(Named("Test/Rock")->color, kWhite);
  EXPECT_EQ(Named("Test/Water")->color, Color::FromBytes(0, 0, 255));
  EXPECT_EQ(Named("Test/Water")->texture, resources().Load<Sprite>("Test/Ripples"));
}

TEST_F(LookTest, TheSceneMusicStopsWithoutAClipOfItsOwnUnlessKept) {
  MountGameAssets();
  const Ref<SoundHandler> sound = Instantiate<SoundHandler>("Prefabs/SoundHandler");
  // The order matters, since the music carries over from case to case: the first starts it, the
  // second keeps it going, and the third has neither a clip nor the flag and stops it.
  const std::pair<std::string, bool> cases[] = {
      {" BGM=Sound/BGM/town_bgm", true}, {" keepPreviousBGM=true", true}, {"", false}};
  for (const auto& [fields, playing] : cases) {
    Spawn("  SuperEnvironment" + fields);
    EXPECT_EQ(sound->isPlayingBackgroundMusic, playing) << fields;
  }
}

TEST_F(LookTest, TheOlderEnvironmentSetsLightMaterialsAndListsThatAreThere) {
  // The two tiers lie on either side of the limit for the light's shadows: off at 2, on at 3.
  for (const int tier : {2, 3}) {
    SuperConstant::QualitySettingNum = tier;
    const Ref<Object> root = Spawn(R"(
  SuperChangeEnvironment light=Sun fogColor=#ff0000 shadowColor=#00ff00 fogColorMat1=Test/Water
    shadowColor3Mat1 Test/Sand
    changeMaterial none,Test/Rock
    changeMaterialColor #0000ff,#0000ff
    XchangeMaterial Test/Rock
    XchangeMaterialColor #ffff00
    materialList Test/Water,Test/Sand
  object Sun
    Light
  object Plain
    ModelRenderer model=Test/Cube material=Test/Rock
    SuperChangeEnvironment_AssignMaterial materialID=2
  object Assigned
    ModelRenderer model=Test/Cube material=Test/Rock
    SuperChangeEnvironment_AssignMaterial materialID=1)");
    Frames();
    EXPECT_EQ(root->Find("Sun")->GetComponent<Light>()->shadows, tier > 2);
    EXPECT_EQ(Named("Test/Water")->color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(sceneLook().fogColor, Color::FromBytes(255, 0, 0));
    // A list whose first entry is empty is not there; the next list is.
    EXPECT_EQ(Named("Test/Rock")->color, Color::FromBytes(255, 255, 0));
    // The ID counts from 0 in a materialList of two entries, Water and Sand. An ID of 2 is past
    // the end and leaves Rock in place, while 1 picks Sand.
    EXPECT_EQ(root->Find("Plain")->GetComponent<ModelRenderer>()->material, Named("Test/Rock"));
    EXPECT_EQ(root->Find("Assigned")->GetComponent<ModelRenderer>()->material, Named("Test/Sand"));
  }
}

TEST_F(LookTest, ScrollersMoveTheSharedMaterialByScaledTime) {
  Spawn(R"(
  object Sea
    ModelRenderer model=Test/Cube material=Test/Water
    MovingTexture
  object Shore
    ModelRenderer model=Test/Cube material=Test/Water
  object Still
    ModelRenderer model=Test/Cube material=Test/Sand
    MovingTexture_Sine xTime=3 yTime=2)");
  Seconds(1);
  // One unit a second along x, written to the material itself, so Shore scrolls along with Sea
  // although it has no scroller of its own.
  EXPECT_THAT(Named("Test/Water")->textureOffset, IsNear(Vec2(1, 0)));
  // The sine scroller leaves its material's offset at zero here, even with both of its times set.
  EXPECT_EQ(Named("Test/Sand")->textureOffset, Vec2(0, 0));
  // With time standing still the offset must stay at 1; a scroller running on unscaled time would
  // reach 2.
  frameTime().scale = 0;
  Seconds(1);
  EXPECT_THAT(Named("Test/Water")->textureOffset, IsNear(Vec2(1, 0)));
}

TEST_F(LookTest, MaterialSwitchesKeepTheirOwnMaterialToGoBackTo) {
  // The single switch is given no material to return to, so it must go back to the Sand that the
  // wall wore. The array is given Ori_Material, with one entry for two objects.
  const Ref<Object> root = Spawn(R"(
  SwitchTransparentMat materialHere=Test/Water objectHere=Wall
  SwitchTransparentMat_Array materialHere=Test/Water objectHere=Wall,Roof Ori_Material=Test/Rock
  object Wall
    ModelRenderer model=Test/Cube material=Test/Sand
  object Roof
    ModelRenderer model=Test/Cube material=Test/Sand)");
  const Ref<ModelRenderer> wall = root->Find("Wall")->GetComponent<ModelRenderer>();
  const Ref<ModelRenderer> roof = root->Find("Roof")->GetComponent<ModelRenderer>();
  // Puts the whole given material on the wall, not just its shader.
  root->GetComponent<SwitchTransparentMat>()->X_ChangeShader();
  EXPECT_EQ(wall->material, Named("Test/Water"));
  root->GetComponent<SwitchTransparentMat>()->X_ChangeToOriMaterial();
  EXPECT_EQ(wall->material, Named("Test/Sand"));
  // Renderers beyond the shorter list keep what they have.
  root->GetComponent<SwitchTransparentMat_Array>()->X_ChangeToOriMaterial();
  EXPECT_EQ(wall->material, Named("Test/Rock"));
  EXPECT_EQ(roof->material, Named("Test/Sand"));
}

}  // namespace
