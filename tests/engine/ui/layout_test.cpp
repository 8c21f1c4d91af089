/*
 * Builds small interface scenes from text, lets the engine lay them out and compares the resulting
 * rectangles with numbers worked out by hand. The tables give each row a fresh root and switch it
 * off at the end, because lookups by name pass over inactive objects and the next row uses the
 * same names again. Transform sizes are in canvas units, while edges and middles are in screen
 * pixels; the two agree at the fixture's 720 by 1280 but not after a resize.
 */
#include "engine/ui/layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using LayoutTest = UiTest;

// Keeps the position it reads inside OnCreate, which shows whether the canvas above it already had
// its size while the scene was still being built.
class EarlyReader : public Component {
 public:
  void OnCreate() override { seen = transform().position(); }
  Vec3 seen{0};
};

TEST_F(LayoutTest, ACanvasFillsEveryScreenBeforeAFrameHasRun) {
  RegisterComponents<EarlyReader>();
  // The canvas is laid out for 720 by 1280 units. By default the smaller ratio scales it: 540/720
  // = 0.75 and 1200/1280 = 0.94 give 0.75, so 1200 pixels become 1600 units. With fit off, match=0
  // takes the width's ratio and match=1 the height's; at 0.5 the ratios 0.5 and 2 cancel out to 1,
  // which a plain average (1.25) would not give. A disabled scaler leaves one unit to a pixel.
  const struct {
    const char* scaler;
    Vec2 pixels, units;
  } cases[] = {
      {"", {540, 1200}, {720, 1600}},
      {"", {1280, 640}, {2560, 1280}},
      {"fit=false match=0", {1440, 720}, {720, 360}},
      {"fit=false match=1", {360, 2560}, {180, 1280}},
      {"fit=false match=0.5", {360, 2560}, {360, 2560}},
      {"enabled=false", {540, 960}, {540, 960}},
  };
  const Ref<Camera> camera =
      Spawn("  position 4 50 -9\n  rotation 45 45 0\n  Camera")->GetComponent<Camera>();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.scaler);
    // OnCreate runs during the spawn, ahead of the resize below, so the corner has to match the
    // old size: 720 by 1280 in the first case, the previous case's pixels afterwards.
    const Vec2 before = screen().size();
    const Ref<Object> root = Spawn(Format(R"(
  Canvas
  CanvasScaler {}
  object Corner anchor=top-right
    EarlyReader)",
                                          test.scaler));
    EXPECT_THAT(The<EarlyReader>("Corner").seen, IsNear(Vec3(before, 0)));
    screen().Resize(RoundToInt(test.pixels.x), RoundToInt(test.pixels.y));
    // No frame runs between the resize and this read, so the size has to be right as soon as it is
    // asked for.
    EXPECT_THAT(root->transform().size(), IsNear(test.units));

    // Shown on a camera that is turned on two axes, the corner must still land on the screen's
    // last pixel, at a depth of 10.
    root->GetComponent<Canvas>()->ShowOn(camera);
    const Vec3 seen = camera->WorldToScreen(At("Corner").transform().position());
    EXPECT_THAT(seen, IsNear(Vec3(test.pixels, 10), 0.05f));
    // Moving the camera would shift the corner on the screen if the canvas stayed behind; it has
    // to catch up within the frame.
    camera->transform().SetPosition(camera->transform().position() + kRight);
    Frames();
    EXPECT_THAT(*ScreenPoint(At("Corner")), IsNear(test.pixels, 0.05f));
    root->SetActive(false);
  }
}

TEST_F(LayoutTest, GroupsPlaceTheirActiveChildren) {
  // Edges are left, bottom, right, top from the middle. In the first row A, B and C take 40 + 10 +
  // 60 + 10 + 40 = 160, so A starts at -80 and B at -80 + 40 + 10 = -30; Hidden adds neither width
  // nor spacing. With grow=1, B takes the 240 left over and is 300 wide. An ignored B stays where
  // its own pivot puts it. In the grid two cells of 150 and a gap of 20 fit into 400 and a third
  // does not; a cell wider than the holder still gets one column.
  const struct {
    const char* group;
    const char* onB;
    Vec4 holder, b, c;
  } cases[] = {
      {"HorizontalLayout spacing=10", "", {-200, -100, 200, 100}, {-30, -20, 30, 20}, {40, -10, 80, 10}},
      {"HorizontalLayout align=0,1 padding=5,6,7,8",
       "",
       {-200, -100, 200, 100},
       {-155, 54, -95, 94},
       {-95, 74, -55, 94}},
      {"HorizontalLayout fitWidth=true fitHeight=true padding=5,5,5,5",
       "",
       {-75, -25, 75, 25},
       {-30, -20, 30, 20},
       {30, -10, 70, 10}},
      {"HorizontalLayout spacing=10",
       "grow=1",
       {-200, -100, 200, 100},
       {-150, -20, 150, 20},
       {160, -10, 200, 10}},
      {"HorizontalLayout", "ignore=true", {-200, -100, 200, 100}, {0, 0, 60, 40}, {0, -10, 40, 10}},
      {"VerticalLayout stretch=true fitHeight=true",
       "",
       {-200, -40, 200, 40},
       {-200, -20, 200, 20},
       {-200, -40, 200, -20}},
      {"GridLayout cellSize=150,50 spacing=20,10 fitHeight=true",
       "",
       {-200, -55, 200, 55},
       {10, 5, 160, 55},
       {-160, -55, -10, -5}},
      {"GridLayout cellSize=50,50 columns=2 alignLastRow=true",
       "",
       {-200, -100, 200, 100},
       {0, 0, 50, 50},
       {-25, -50, 25, 0}},
      {"GridLayout cellSize=500,50", "", {-200, -100, 200, 100}, {-250, -25, 250, 25}, {-250, -75, 250, -25}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Format("{} {}", test.group, test.onB));
    const Ref<Object> root = Show(Format(R"(
  object Holder size=400,200
    {}
    object A size=40,20
    object Hidden size=99,99 active=false
    object B size=60,40 pivot=bottom-left
      LayoutItem {}
    object C size=40,20 anchor=top-left)",
                                         test.group, test.onB));
    EXPECT_THAT(Edges("Holder"), IsNear(test.holder));
    EXPECT_THAT(Edges("B"), IsNear(test.b));
    EXPECT_THAT(Edges("C"), IsNear(test.c));
    root->SetActive(false);
  }
}

// A caption and its number are one sentence, which Persian reads from the right; other rows keep their order.
TEST_F(LayoutTest, ARowThatReadsAsASentenceRunsTheWayItsLanguageIsWritten) {
  Show(R"(
  object Sentence size=400,200
    HorizontalLayout spacing=10 followsText=true
    object Caption size=40,20
    object Number size=60,40
  object Row size=400,200
    HorizontalLayout spacing=10
    object Icon size=40,20
    object Value size=60,40)");
  // Caption, gap and number take 40 + 10 + 60 = 110, so the row runs from -55 to 55. In English
  // the caption has the left end, in Persian the right one.
  const struct {
    const char* language;
    Vec4 caption, number;
  } cases[] = {{"en", {-55, -10, -15, 10}, {-5, -20, 55, 20}}, {"fa", {15, -10, 55, 10}, {-55, -20, 5, 20}}};
  for (const auto& [language, caption, number] : cases) {
    SCOPED_TRACE(language);
    SetTextLanguage(language);
    Frames();
    EXPECT_THAT(Edges("Caption"), IsNear(caption));
    EXPECT_THAT(Edges("Number"), IsNear(number));
    EXPECT_THAT(Edges("Icon"), IsNear(Vec4(-55, -10, -15, 10)));
  }
}

TEST_F(LayoutTest, NestedGroupsFollowTheirTextInOneFrameAndThenRest) {
  // An odd screen size and the uneven padding below give fractional positions, where a layout that
  // rounds back and forth would keep moving.
  screen().Resize(541, 977);
  Show(R"(
  object Panel size=300,0
    VerticalLayout stretch=true fitHeight=true padding=10.3,10,10.1,10
    object Story
      Label text=Short
      FitText fitWidth=true fitHeight=true
    object Price size=0,40
      HorizontalLayout
      object Coin size=30,30
      object Amount size=0,40
        Label text=5
        FitText fitWidth=true)");
  // The height is in units but the coin's middle is in pixels. At 541/720, about 0.75 pixels to a
  // unit, the 20 pixels asked for below are some 27 units.
  const float height = At("Panel").transform().size().y;
  const float coinX = MiddleOf("Coin").x;
  The<Label>("Story").SetText("A story that is far too long for one line of this narrow panel");
  The<Label>("Amount").SetText("1 000 000");
  Frames();
  EXPECT_GT(At("Panel").transform().size().y, height + 24);
  // Coin and Amount are centred as one row, so a wider amount pushes the coin to the left.
  EXPECT_LT(MiddleOf("Coin").x, coinX - 20);
  EXPECT_FALSE(The<Label>("Story").layout().overflows());
  EXPECT_FALSE(The<Label>("Amount").layout().overflows());

  // Both texts drive the groups around them. If their revisions stand still over three further
  // frames, the layout has stopped writing to them.
  const auto revisions = [] {
    return At("Amount").transform().revision() + At("Story").transform().revision();
  };
  const unsigned settled = revisions();
  Frames(3);
  EXPECT_EQ(revisions(), settled);
}

}  // namespace
}  // namespace engine
