// Cameras, canvases, render textures and particles together: what is seen is what is touched.
#include "engine/host/window.h"
#include "engine/render/camera_effects.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kNothing{0, 0, 0, 255};

// The main camera is the board's, and a green wall fills its view.
class CompositionTest : public EngineTest {
 protected:
  CompositionTest() {
    screen().Resize(128, 128);
    // The box stands on its `at` point, so half its height down centres the wall on the camera's
    // axis.
    AddContent("model Wall color=#00ff00 unlit\n  box size=90,90,1 at=0,-45,0 bevel=0");
    Spawn("  position 0 0 100\n  ModelRenderer model=Wall");
    eye = Spawn("  tag MainCamera\n  Camera fieldOfView=10 nearClip=40 farClip=200")->GetComponent<Camera>();
  }

  // A canvas with a button of 40 by 40 in its middle.
  Ref<Canvas> Panel(std::string_view name, std::string_view color, std::string_view fields = "") {
    return Spawn(Format("  Canvas {}\n  object {} size=40,40\n    Image color={}\n    Button", fields, name,
                        color))
        ->GetComponent<Canvas>();
  }
  // It is drawn before the main camera, yet what it shows has to end up in front of the world.
  Ref<Camera> InterfaceCamera() {
    return Spawn("  Camera flatOnly=true orthographic=true order=-1 layers=5")->GetComponent<Camera>();
  }
  void Shoot() {
    Frames();
    picture = renderer.Capture();
  }
  // In the last picture, from the middle of the screen.
  Color32 ColorAt(int x, int y = 0) const {
    // Picture rows run downwards and y runs up. With 128 rows, y = 0 is row 63, the first above
    // the middle, so a 40 pixel square covers exactly -20 to 19 both ways.
    return picture.At(picture.width / 2 + x, picture.height / 2 - 1 - y);
  }
  static std::string TouchedAt(float x) {
    const Ref<Object> receiver = PressReceiver(screen().size() / 2.0f + Vec2(x, 0));
    return receiver ? receiver->name : "";
  }

  // Declared ahead of the renderer, so it is built first and destroyed after it.
  Window window{{.title = "test", .width = 128, .height = 128, .hidden = true}};
  Renderer renderer;
  Ref<Camera> eye;
  Picture picture;
};

TEST_F(CompositionTest, ACanvasOnACameraIsSeenWhateverThatCamerasRange) {
  const Ref<Canvas> canvas = Panel("Near", "#ff0000", "onTop=true");
  canvas->ShowOn(eye);
  // The camera sees from 40 to 200, so these lie before, within and beyond its range. The panel
  // has to keep its 40 pixels at each, and at 500 it also has to show through the wall at 100.
  for (const float distance : {10.0f, 70.0f, 500.0f}) {
    canvas->planeDistance = distance;
    Shoot();
    EXPECT_EQ(ColorAt(18), kRed) << distance;
    EXPECT_EQ(ColorAt(22), kGreen) << distance;
  }
}

TEST_F(CompositionTest, AnInterfaceCameraStaysSharpStillAndInFrontWhateverBefallsTheWorld) {
  Panel("Screen", "#ff0000")->ShowOn(InterfaceCamera());
  // Covers the same square in green with a high sorting order, so red in the middle proves that
  // the interface camera wins.
  Panel("Behind", "#00ff00", "sortingOrder=9")->ShowOn(eye);
  // The steps add up: the world stays coarse and the window wide to the end. Without a main camera
  // the surroundings turn black instead of keeping the last picture.
  const std::tuple<std::string_view, std::function<void()>, Color32> steps[] = {
      {"a coarse world", [] { screen().renderWidth = screen().renderHeight = 8; }, kGreen},
      {"a shake", [] { ShakeCameras(0.3f); }, kGreen},
      {"a wide window", [] { screen().Resize(600, 50); }, kGreen},
      {"no main camera", [&] { eye->object().SetActive(false); }, kNothing},
  };
  for (const auto& [what, step, around] : steps) {
    SCOPED_TRACE(what);
    step();
    Shoot();
    for (const Color32 inside : {ColorAt(19, 19), ColorAt(-20, -20)}) EXPECT_EQ(inside, kRed);
    for (const Color32 outside : {ColorAt(20), ColorAt(0, -21)}) EXPECT_EQ(outside, around);
    EXPECT_EQ(TouchedAt(19), "Screen");
  }
}

TEST_F(CompositionTest, APanelInTheWorldIsTouchedWhereItIsSeenAtEveryZoom) {
  Transform& panel = Panel("Sign", "#0000ff", "mode=World onTop=true")->transform();
  // Two units behind the wall's position, so the panel is visible only because it is drawn on top.
  panel.SetPosition({0, 0, 102});
  panel.SetLocalScale(Vec3(0.15f));
  for (const float z : {-40.0f, 0.0f, 45.0f}) {
    eye->transform().SetPosition({0, 0, z});
    Shoot();
    // At z = 0 the panel is 102 away and 40 * 0.15 = 6 units wide. The view is about 17.8 units
    // high there, so the edge falls some 21.5 pixels from the middle. The positions before and
    // after it shrink and enlarge that.
    const float edge = ScreenRect(*world().Find("Sign")).size().x / 2;
    EXPECT_EQ(ColorAt(RoundToInt(edge - 2)), kBlue) << z;
    EXPECT_EQ(ColorAt(RoundToInt(edge + 1)), kGreen) << z;
    EXPECT_EQ(TouchedAt(edge - 1), "Sign") << z;
    EXPECT_EQ(TouchedAt(edge + 1), "") << z;
  }
}

TEST_F(CompositionTest, AMaskCutsParticlesOnEveryKindOfCanvasAlsoWithoutDepth) {
  // The particle is far larger than the window, so blue stops at 20 pixels only if the mask cuts
  // it. The zero z scale leaves the window's matrix without an inverse, and the mask has to work
  // regardless.
  const Ref<Canvas> canvas = Spawn(R"(
  Canvas
  object Window size=40,40 scale=1,1,0
    Mask
    object Sparks
      ParticleSystem burst=1 life=9 size=100 colors=#0000ff)")
                                 ->GetComponent<Canvas>();
  // The list is built before the first pass, so the interface camera is already there in all
  // three. An empty reference shows the canvas on no camera.
  for (const Ref<Camera> camera : {Ref<Camera>(), eye, InterfaceCamera()}) {
    canvas->ShowOn(camera);
    Shoot();
    EXPECT_EQ(ColorAt(17, 17), kBlue);
    EXPECT_EQ(ColorAt(23), kGreen);
  }
}

TEST_F(CompositionTest, ACameraThatCanSeeNothingFailsTheContentCheck) {
  // Each setting leaves no volume to see: no angle or a flat one, a near plane at the eye, no
  // depth, or no height.
  for (const char* fields : {"fieldOfView=0", "fieldOfView=180", "nearClip=0", "nearClip=5 farClip=5",
                             "orthographic=true orthographicSize=0"}) {
    const Ref<Camera> camera = Spawn(Format("  Camera {}", fields))->GetComponent<Camera>();
    EXPECT_NE(ErrorOf([&] { camera->Validate(); }), "no error") << fields;
    camera->object().SetActive(false);
  }
}

}  // namespace
}  // namespace engine
