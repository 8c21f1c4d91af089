/*
 * Renders small scenes into a hidden window and checks single pixels, whole pictures and the
 * counts of draw calls, triangles and device meshes. The fixture supplies models, a camera and a
 * sun; a test adds objects with Put, takes a picture with Shoot and reads it with ColorAt in world
 * units. Shoot runs no frame, so time stands still between shots unless Frames or Seconds is
 * called, and this is what allows pictures to be compared pixel by pixel.
 */
#include "engine/render/renderer.h"

#include "engine/host/window.h"
#include "engine/render/camera_effects.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/model_renderer.h"
#include "engine/render/sea.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

const Vec3 kRed{255, 0, 0}, kBlue{0, 0, 255}, kBackground{0, 255, 0};
// White facing up, under the default light from 45 degrees above, and in its shadow.
const Vec3 kSunlit{248, 248, 254}, kShaded{174, 187, 214};

// The camera looks straight down on 8 by 8 units; the sun shines towards +x.
class RendererTest : public EngineTest {
 protected:
  RendererTest() {
    screen().Resize(128, 128);
    // Signal and Crane share one shape, a small body with an arm one unit to the side, but only
    // Crane is lit. Their arm is entry 1 of the pose, which tests change to tell a posed limb from
    // one at rest.
    AddContent(R"(
model Cube color=#ffffff
  box size=1,1,1 bevel=0
model Floor color=#ffffff
  box size=40,1,40 at=0,-1,0 bevel=0
model Lamp color=#ff0000 unlit
  box size=1,1,1 bevel=0
model Signal color=#ff0000 unlit
  box size=.2,.2,.2 bevel=0
  limb Arm
    box size=1,1,1 at=1,0,0 bevel=0
model Crane color=#ffffff
  box size=.2,.2,.2 bevel=0
  limb Arm
    box size=1,1,1 at=1,0,0 bevel=0
model Card color=#ffffff unlit
  quad size=4,4 turn=-90,180,0
)");
    camera = Spawn(R"(
  position 0 20 0
  rotation 90 0 0
  Camera orthographic=true orthographicSize=4 farClip=50 background=#00ff00)")
                 ->GetComponent<Camera>();
    sun = Spawn("  rotation 45 90 0\n  Light")->GetComponent<Light>();
  }

  Ref<ModelRenderer> Put(std::string_view model, const Vec3& at = Vec3(0), std::string_view fields = "") {
    return Spawn(Format("  position {} {} {}\n  ModelRenderer model={} {}", at.x, at.y, at.z, model, fields))
        ->GetComponent<ModelRenderer>();
  }
  // The result describes the latest picture, so a test that compares two shots copies the number
  // it needs before the next one.
  const FrameStats& Shoot() {
    picture = renderer.Capture();
    return renderer.lastFrame();
  }
  // In the last picture.
  Vec3 ColorAt(float x, float z) const {
    // Eight units fill 128 pixels, 16 to a unit, and z points up the picture: (1, 2) is read at
    // column 80, row 32. Coordinates have to stay within 4 of the middle.
    const Color32 pixel = picture.At(RoundToInt(64 + x * 16), RoundToInt(64 - z * 16));
    return {pixel.r, pixel.g, pixel.b};
  }
  static auto Is(const Vec3& color) { return IsNear(color, 6.0f); }

  Window window{{.title = "test", .width = 128, .height = 128, .hidden = true}};
  Renderer renderer;
  Ref<Camera> camera;
  Ref<Light> sun;
  Picture picture;
};

TEST_F(RendererTest, TheSunLightsAndCastsShadowsAtEveryQualityButTheLowest) {
  Put("Floor");
  Put("Cube");
  Put("Cube", {-6, 2, 2});  // out of sight, unlike its shadow
  Put("Cube", {0, 0, -2}, "castShadows=false");
  // With the sun at 45 degrees a cube one unit high shades x from 0.5 to 1.5, hence the look at
  // (1, 0). The raised cube at x = -6 throws its shadow 2 to 3 units along, to between -4.5 and
  // -2.5, inside the view that ends at -4. The lowest quality, 0, has no shadows.
  for (int quality = 0; quality <= Screen::kHighestQuality; ++quality) {
    SCOPED_TRACE(quality);
    screen().quality = quality;
    Shoot();
    for (const Vec2& lit : {Vec2(0, 0), Vec2(-1, 0), Vec2(1, -2), Vec2(3.9f, 3.9f)}) {
      EXPECT_THAT(ColorAt(lit.x, lit.y), Is(kSunlit));
    }
    EXPECT_THAT(ColorAt(1, 0), Is(quality > 0 ? kShaded : kSunlit));
    EXPECT_THAT(ColorAt(-3.5f, 2), Is(quality > 0 ? kShaded : kSunlit));
  }
  sun->shadows = false;
  Shoot();
  EXPECT_THAT(ColorAt(1, 0), Is(kSunlit));
}

TEST_F(RendererTest, ShadowsStandStillWhileTheCameraPans) {
  screen().quality = 1;
  Put("Floor");
  Put("Cube")->transform().SetEulerAngles({0, 20, 0});
  Shoot();
  const Picture before = picture;
  // Five sixteenths of a unit is exactly five pixels, so each pixel must match the one five
  // columns to the right in the earlier picture. A shadow map that slid with the camera would make
  // the slanted edges crawl and break the match.
  camera->transform().SetPosition({5.0f / 16, 20, 0});
  Shoot();
  for (int y = 40; y < 90; ++y) {
    for (int x = 40; x < 100; ++x) ASSERT_NEAR(picture.At(x, y).r, before.At(x + 5, y).r, 3) << x << "," << y;
  }
}

TEST_F(RendererTest, EqualModelsShareACallInTheirOwnPosesAndUnseenOnesAreLeftOut) {
  screen().quality = 1;
  Put("Signal", {0, 0, 2});
  Put("Signal", {0, 0, 0})->pose()[1].rotation = {0, 180, 0};
  // The body is outside the view at x = -9, but the arm lands at -9 + 6 + 1 = -2. Leaving out
  // models by their resting bounds would lose it.
  Put("Signal", {-9, 0, -2})->pose()[1].position = {6, 0, 0};  // only the arm reaches into view
  Put("Signal", {30, 0, 0});
  const FrameStats stats = Shoot();
  EXPECT_EQ(stats.drawCalls, 1);
  // Three visible copies of two boxes with 12 triangles each; the fourth copy, at x = 30, is not
  // counted.
  EXPECT_EQ(stats.triangles, 3 * 24);
  for (const Vec2& arm : {Vec2(1, 2), Vec2(-1, 0), Vec2(-2, -2)})
    EXPECT_THAT(ColorAt(arm.x, arm.y), Is(kRed));
  // The second copy's arm would be here if it took the pose of the first.
  EXPECT_THAT(ColorAt(1, 0), Is(kBackground));
}

TEST_F(RendererTest, KindsOfFewCopiesCastTheirShadowsInOneCallInTheirPosesAndMirrors) {
  screen().quality = 1;
  Put("Floor");
  // A mirroring scale turns the winding of the triangles round, which the shared shadow call has
  // to cope with beside unmirrored models.
  Put("Cube", {-2, 0, 2})->transform().SetLocalScale({-1, 1, 1});
  const int calls = Shoot().drawCalls;
  const Ref<ModelRenderer> crane = Put("Crane", {0, 0, -2});
  crane->pose()[1].position = {2, 0, 0};
  const FrameStats stats = Shoot();
  // The crane adds one call for its own visible drawing; its shadow joins a call that was already
  // made for the cube.
  EXPECT_EQ(stats.drawCalls, calls + 1);
  EXPECT_THAT(ColorAt(-1, 2), Is(kShaded));
  EXPECT_THAT(ColorAt(-1, -2), Is(kSunlit));
  EXPECT_THAT(ColorAt(2, -2), Is(kSunlit));  // where the arm's shadow would be at rest
  // The moved arm spans x from 2.5 to 3.5, so its shadow starts at 3.5. At rest it would cover 1.5
  // to 2.5.
  EXPECT_THAT(ColorAt(3.8f, -2), Is(kShaded));
}

TEST_F(RendererTest, MirroredModelsLookTheSameAloneAndCombinedAndCombinedOnesAreFreed) {
  const Ref<ModelRenderer> cube = Put("Cube", {2, 0, 0});
  cube->transform().SetLocalScale({-2, 1, 1});
  const int meshes = Shoot().meshes;
  // The cube is stretched to x from 1 to 3. Its top would be missing here if the mirrored faces
  // were taken for back faces.
  EXPECT_THAT(ColorAt(2.8f, 0), Is(kSunlit));

  const Asset<Model> source = cube->model();
  // The matrices are relative to the combined mesh, whose object stands at x = 2, so the mirrored
  // cube appears at (2, 2) and the lamp at (2, 0).
  const MeshInstance instances[] = {{source, Compose({0, 0, 2}, Euler({0, 0, 0}), {1, 1, -1})},
                                    {resources().Load<Model>("Lamp"), Mat4(1)}};
  cube->SetModel(CombineMeshes(instances));
  cube->transform().SetLocalScale(Vec3(1));
  // The cube's own mesh stays on the device next to the combined one. The lamp adds none, since it
  // is drawn only as part of the combination.
  EXPECT_EQ(Shoot().meshes, meshes + 1);
  EXPECT_THAT(ColorAt(2, 2), Is(kSunlit));
  EXPECT_THAT(ColorAt(2, 0), Is(kRed));

  // The renderer held the combined model, so replacing it lets that mesh go at once, without the
  // long wait that applies to a loaded model.
  cube->SetModel(source);
  EXPECT_EQ(Shoot().meshes, meshes);
}

TEST_F(RendererTest, AMeshUnshownForLongLeavesTheDeviceAndComesBackWhenShownAgain) {
  const Ref<ModelRenderer> cube = Put("Cube", {2, 0, 0});
  Put("Lamp", {-2, 0, 0});
  const int meshes = Shoot().meshes;

  cube->object().SetActive(false);
  // The limit lies between 19 and 21 seconds without being drawn. The picture taken at 19 does not
  // start the wait again, because the cube is inactive in it.
  Seconds(19);
  EXPECT_EQ(Shoot().meshes, meshes) << "let go too soon";
  Seconds(2);
  EXPECT_EQ(Shoot().meshes, meshes - 1);
  EXPECT_THAT(ColorAt(-2, 0), Is(kRed)) << "the one still shown stays";

  cube->object().SetActive(true);
  EXPECT_EQ(Shoot().meshes, meshes);
  EXPECT_THAT(ColorAt(2, 0), Is(kSunlit));
}

TEST_F(RendererTest, MaterialsBlendAndFog) {
  // Alpha 0x80 is 128 of 255, so blue over the green background gives (0, 127, 128), with or
  // without a named blend. For the fog, the cube's top is 20 - 1 = 19 from the camera, and (19 -
  // 9) / (29 - 9) is one half, which mixes red and blue evenly.
  const std::pair<std::string_view, Vec3> cases[] = {
      {"unlit=true color=#0000ff", kBlue},
      {"unlit=true color=#0000ff80", {0, 127, 128}},
      {"unlit=true color=#0000ff80 blend=translucent", {0, 127, 128}},
      {"unlit=true color=#0000ff blend=additive", {0, 255, 255}},
      {"unlit=true color=#0000ff fogColor=#ff0000 fogStart=9 fogEnd=29", {128, 0, 128}},
  };
  const Ref<ModelRenderer> cube = Put("Cube");
  for (int count = 0; const auto& [fields, expected] : cases) {
    // Each case gets a material name of its own, so no case loads the material of an earlier one.
    AddContent(Format("material M{} {}", ++count, fields));
    cube->material = resources().Load<Material>(Format("M{}", count));
    Shoot();
    EXPECT_THAT(ColorAt(0, 0), Is(expected)) << fields;
  }

  cube->material = nullptr;
  AddContent("material Sky color=#0000ff");
  // The cube lies beyond the end of the fog and turns fully red, while the sky stays blue and
  // replaces the camera's background.
  Spawn("  Atmosphere fog=true fogColor=#ff0000 fogStart=1 fogEnd=10 sky=Sky");
  Shoot();
  EXPECT_THAT(ColorAt(0, 0), Is(kRed));
  EXPECT_THAT(ColorAt(2, 0), Is(kBlue));
}

TEST_F(RendererTest, AMaterialIsSharedUntilARendererTakesItsOwn) {
  AddContent("material Paint unlit=true");
  Put("Cube", {-2, 0, 0}, "material=Paint");
  const Ref<ModelRenderer> own = Put("Cube", {2, 0, 0}, "material=Paint");
  // Written through the shared material, so it also paints the left cube; the right one has not
  // taken its own yet.
  own->material->SetColor("_TintColor", {1, 0, 0});
  own->OwnMaterial().SetColor("_Color", {0, 0, 1});
  // The second call has to return the same copy as the first, or the blue set above would be lost.
  own->OwnMaterial().SetVector("_Offset0", {0, 0, 2});
  Shoot();
  EXPECT_THAT(ColorAt(-2, 0), Is(kRed));
  EXPECT_THAT(ColorAt(2, 0), Is(kBlue));
  // The offset puts a see-through copy two units along z: 140 of 255 blue over what is left of the
  // green, 115.
  EXPECT_THAT(ColorAt(2, 2), Is({0, 115, 140}));

  own->material->SetTextureOffset("_BumpMap", {1, 2});
  EXPECT_EQ(own->material->GetTextureOffset("_BumpMap"), Vec2(1, 2));
  // The offset is kept under its name and must not move the main texture.
  EXPECT_EQ(own->material->textureOffset, Vec2(0));
}

TEST_F(RendererTest, ATextureStandsUprightScrollsAndIsCutOut) {
  AddContent(R"(
sprite Flag size=32,32
  rect 0 0 16 16 fill=#ff0000
  rect 0 16 32 16 fill=#0000ff
material Flag texture=Flag
)");
  const Ref<ModelRenderer> card = Put("Card", Vec3(0), "material=Flag");
  Shoot();
  EXPECT_THAT(ColorAt(-1, 1), Is(kRed));
  // The upper right quarter of the sprite is left unpainted, so the background shows through the
  // card.
  EXPECT_THAT(ColorAt(1, 1), Is(kBackground));
  EXPECT_THAT(ColorAt(1, -1), Is(kBlue));
  // Whole repeats change nothing, so 1000.5 acts as a shift by half the texture and brings the red
  // quarter to the right.
  card->material->SetTextureOffset("_MainTex", {1000.5f, 0});
  Shoot();
  EXPECT_THAT(ColorAt(1, 1), Is(kRed));
}

TEST_F(RendererTest, SlantedEdgesAreSmoothFromTheThirdQualityOn) {
  Put("Lamp")->transform().SetEulerAngles({0, 30, 0});
  for (int quality = 0; quality <= Screen::kHighestQuality; ++quality) {
    screen().quality = quality;
    Shoot();
    // Red lamp and green background are pure colours, so a pixel with both in it can only come
    // from a smoothed edge.
    const auto blended =
        std::ranges::count_if(picture.pixels, [](Color32 p) { return p.r > 30 && p.g > 30; });
    EXPECT_EQ(blended > 20, quality >= 2) << quality << ": " << blended;
  }
}

TEST_F(RendererTest, ATextureCameraShowsThroughTheOverlayWhateverTheWorldsResolution) {
  AddContent("rendertexture Stage size=128,128\nsprite Stage texture=Stage");
  Put("Lamp", {2, 0, 2})->object().layer = 8;
  // The copy takes over the pose and the view, so what it draws lines up with the main camera's
  // picture once the overlay fills the screen.
  const Ref<Camera> stage = Instantiate(*camera);
  camera->layers = {~MaskOf(8)};
  stage->layers = {MaskOf(8)};
  stage->target = resources().Load<RenderTexture>("Stage");
  // An opaque background would make the overlay hide the world behind it.
  stage->background = kClear;
  Spawn("  Canvas\n  object Picture anchor=fill size=0,0\n    Image sprite=Stage");
  screen().renderWidth = screen().renderHeight = 16;
  Frames();
  for (const int quality : {0, 3, 5}) {
    screen().quality = quality;
    Shoot();
    // The lamp's edge is at 2.5, which is column 104. The two samples read columns 102 and 106, so
    // the edge has to stay sharp to two pixels although the world is drawn at 16 by 16.
    EXPECT_THAT(ColorAt(2.35f, 2), Is(kRed)) << quality;
    EXPECT_THAT(ColorAt(2.65f, 2), Is(kBackground)) << quality;
  }
}

TEST_F(RendererTest, ABlurredCopyIsMadeAtItsRateAndOutlastsItsSource) {
  AddContent("rendertexture Blur\nsprite Blur texture=Blur");
  const Ref<ModelRenderer> card = Put("Card", {2, 0, 0}, "color=#ff0000");
  const Ref<BlurSource> source = camera->object().AddComponent<BlurSource>();
  source->target = resources().Load<RenderTexture>("Blur");
  source->maxUpdateRate = 2;
  Spawn("  Canvas\n  object Picture anchor=fill size=0,0\n    Image sprite=Blur");
  Frames();
  Shoot();
  EXPECT_THAT(ColorAt(2, 0), Is(kRed));
  // The card's edge is at x = 0, so red just to the left of it can only have come from the blur.
  EXPECT_GT(ColorAt(-0.1f, 0).r, 25);

  const auto colorAfter = [&](float seconds, const Color& paint) {
    card->color = paint;
    Seconds(seconds);
    Shoot();
    return ColorAt(2, 0);
  };
  // Two copies a second means one each half second. After 0.3 the old red is still shown, and
  // after 0.6 the copy has caught up with the blue.
  EXPECT_THAT(colorAfter(0.3f, {0, 0, 1}), Is(kRed));
  EXPECT_THAT(colorAfter(0.3f, {0, 0, 1}), Is(kBlue));
  // A rate of 0 stops the copying, so the last one stays, even after the camera and its source are
  // destroyed.
  source->maxUpdateRate = 0;
  EXPECT_THAT(colorAfter(1, kWhite), Is(kBlue));
  Destroy(camera->object());
  EXPECT_THAT(colorAfter(1, kWhite), Is(kBlue));
}

TEST_F(RendererTest, CamerasDrawTheirLayersInOrder) {
  Put("Lamp", {0, 5, 0});
  Put("Lamp", {2, 0, 0});
  Put("Cube")->object().layer = 8;
  const Ref<Camera> second = Instantiate(*camera);
  camera->layers = {~MaskOf(8)};
  second->layers = {MaskOf(8)};
  second->clear = false;
  Shoot();
  // The lamp is five units nearer to the camera, yet the cube covers it: the second camera keeps
  // the colours but does not test against the first one's depth.
  EXPECT_THAT(ColorAt(0, 0), Is(kSunlit));
  EXPECT_THAT(ColorAt(2, 0), Is(kRed));
  // Now the main camera comes last, and its clearing wipes out what the second one drew.
  second->order = -1;
  Shoot();
  EXPECT_THAT(ColorAt(0, 0), Is(kRed));

  camera->SetEnabled(false);
  second->SetEnabled(false);
  Shoot();
  // With no camera the picture is black rather than a leftover of the previous one.
  EXPECT_THAT(ColorAt(0, 0), Is(Vec3(0)));
}

TEST_F(RendererTest, TheSeaFoamsAtShoresAsTheyComeAndGoAndHidesWhatSinks) {
  Spawn("  position 0 -0.5 0\n  Sea");
  const Ref<Object> tile = Spawn("  position 0 -4 0\n  Shore kind=rising size=2,2");
  const Ref<ModelRenderer> sunken = Put("Lamp", {-3, -5, -3});
  Shoot();
  const Picture open = picture;
  const Vec3 water = ColorAt(1, 0);
  EXPECT_THAT(water, IsNear(Vec3(0x12, 0xa3, 0xd8), 10.0f));
  EXPECT_THAT(ColorAt(-3, -3), Is(water));

  // At the level of the water, the rim of the two unit wide shore is at x = 1, where foam
  // brightens the sea without yet being white.
  tile->transform().SetPosition({0, -0.5f, 0});
  sunken->transform().SetPosition({-3, -1.5f, -3});
  Shoot();
  EXPECT_GT(ColorAt(1, 0).g, water.g + 20);
  EXPECT_LT(ColorAt(1, 0).r, 150);
  // Near the surface the lamp shows through the water, so red lies between the water's own value
  // and 255.
  EXPECT_NEAR(ColorAt(-3, -3).r, 110, 20);

  tile->transform().SetPosition(Vec3(0));
  Shoot();
  EXPECT_THAT(ColorAt(0.95f, 0), Is(Vec3(255)));

  tile->SetActive(false);
  sunken->transform().SetPosition({-3, -5, -3});
  Shoot();
  // No time has passed since the first picture, so it must come back exactly, with no trace of the
  // foam. A second later the water itself has moved.
  EXPECT_TRUE(picture.pixels == open.pixels);
  Seconds(1);
  Shoot();
  EXPECT_FALSE(picture.pixels == open.pixels);
}

TEST_F(RendererTest, TheSeaEndsAtTheHorizon) {
  Spawn("  Sea");
  camera->orthographic = false;
  camera->farClip = 1000;
  // Looking level, the camera has the horizon at the middle row, so z = 1 in picture units is
  // above it and z = -3 is on the water.
  camera->transform().SetEulerAngles(Vec3(0));
  Shoot();
  EXPECT_THAT(ColorAt(0, 1), Is(kBackground));
  EXPECT_THAT(ColorAt(0, -3), IsNear(Vec3(0x12, 0xa3, 0xd8), 25.0f));
}

TEST_F(RendererTest, WhatTheDeviceRefusesIsNamed) {
  EXPECT_THAT(ErrorOf([] { gl::Program("odd", "void main() { nonsense; }", "void main() {}"); }),
              testing::AllOf(HasSubstr("odd shader"), HasSubstr("nonsense")));
  EXPECT_THAT(ErrorOf([] { gl::Target({1 << 20, 1}); }), HasSubstr("1048576x1"));
}

TEST_F(RendererTest, AShakeMovesOnlyThePictureAndDiesDown) {
  Put("Lamp");
  Shoot();
  const Picture still = picture;
  ShakeCameras(0.3f);
  Shoot();
  EXPECT_FALSE(picture.pixels == still.pixels);
  // Touches and labels depend on this conversion, so it must still give the middle of the screen
  // while the picture is displaced.
  EXPECT_THAT(Vec2(camera->WorldToScreen(Vec3(0))), IsNear(Vec2(64)));
  Seconds(1);
  Shoot();
  EXPECT_TRUE(picture.pixels == still.pixels);
}

TEST_F(RendererTest, APhotographFramesTheModelOnAClearGround) {
  const Picture photo = renderer.Photograph(*resources().Load<Model>("Lamp"), {.yaw = 0, .pitch = 0}, 80, 40);
  // The lamp is square from the front and the height of 40 limits its size, so it fills most of
  // the rows and about as many columns round the middle, from near 22 to 58. Column 18 is outside
  // and fully transparent.
  EXPECT_EQ(photo.At(23, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(photo.At(57, 37), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(photo.At(18, 20), Color32{});
  // The mesh uploaded for the photograph must not stay behind on the device.
  EXPECT_EQ(Shoot().meshes, 0);
  EXPECT_THAT(ErrorOf([&] { renderer.Photograph(Model(), {}, 0, 5); }), HasSubstr("0x5"));
}

}  // namespace
}  // namespace engine
