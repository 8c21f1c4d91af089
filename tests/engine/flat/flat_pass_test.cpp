/*
 * Draws painters into an offscreen target of 100 by 100 pixels and reads single pixels back. A
 * test adds Sketch components whose painting is a function it supplies, then Draw clears the
 * target, runs the pass and fills `stats` and `picture` for the checks. Without a camera the pass
 * shows the overlay painters, and with one it shows those in the world. Model photographs are
 * replaced by plain green pictures and counted, which reveals when the pass renders a sprite
 * again.
 */
#include "engine/flat/flat_pass.h"

#include "engine/flat/painter.h"
#include "engine/host/window.h"
#include "engine/render/render_texture_store.h"
#include "support/engine_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const Rect kEverywhere{{-100, -100}, {100, 100}};

// A painter that takes its drawing, its space and its role as a container from the test. `paint`
// has to be set before the first draw, since calling an empty std::function throws, and Add does
// so at once.
class Sketch : public Painter {
 public:
  static void Describe(Type<Sketch>&) {}
  void Paint(DrawList& list) const override { paint(list); }
  Space space() const override { return shownIn; }
  bool isContainer() const override { return contains; }

  std::function<void(DrawList&)> paint;
  Space shownIn = Space::Overlay;
  bool contains = false;
};

class FlatPassTest : public EngineTest {
 protected:
  static constexpr int kSide = 100;

  FlatPassTest() { screen().Resize(kSide, kSide); }

  Ref<Sketch> Add(std::function<void(DrawList&)> paint) {
    const Ref<Sketch> sketch = Spawn("  layer 0")->AddComponent<Sketch>();
    sketch->paint = std::move(paint);
    return sketch;
  }
  Ref<Sketch> AddWash(Color color) {
    return Add([color](DrawList& list) { list.AddSprite(nullptr, kEverywhere, {color}); });
  }
  void Draw(const Camera* camera = nullptr) {
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The counts start afresh, so that they describe this one draw.
    stats = {};
    pass.Draw(camera, Vec2(kSide), stats);
    gl::Check("drawing");
    picture = target.Read();
  }
  // From the bottom left.
  Vec3 At(int x, int y) const { return Vec3(picture.At(x, kSide - 1 - y).ToColor().ToVector()); }
  static auto Is(float r, float g, float b) { return IsNear(Vec3(r, g, b), 0.02f); }
  static Asset<Sprite> SpriteOf(std::string_view path) { return resources().Load<Sprite>(path); }

  // Members are built in this order and destroyed in reverse, so the window outlives the GL
  // target, the texture store and the pass that use it.
  Window window{{.hidden = true}};
  gl::Target target{gl::Size(kSide)};
  RenderTextureStore renderTextures;
  int photographs = 0;
  FlatPass pass{[this](const Model&, const PhotoView&, int width, int height) {
                  ++photographs;
                  return Picture(width, height, Color32::From(kGreen));
                },
                renderTextures};
  FrameStats stats;
  Picture picture;
};

TEST_F(FlatPassTest, SpritesSolidsAndTextShareOneDrawCall) {
  AddContent(
      "sprite Flag size=10,10 bleed=0,5,0,0\n  rect 0 -5 10 10 fill=#ff0000\n  rect 0 5 10 5 fill=#0000ff");
  const TextLayout text("II", {.fontSize = 40}, {{50, 50}, {100, 100}});
  Add([&](DrawList& list) {
    list.AddSprite(SpriteOf("Flag").get(), {{0, 0}, {20, 20}}, {});
    list.AddSprite(SpriteOf("Flag").get(), {{20, 0}, {40, 20}}, {.grey = true});
    list.AddText(text, {.outlineColor = kBlue, .outlineWidth = 9, .outlineDrop = 5});
    // The opacity is part of the list's state and applies to what is added after it, so the
    // sprites and the text above stay opaque.
    list.state.opacity = 0.5f;
    list.AddSprite(nullptr, {{0, 0}, {5, 5}}, {.color = kGreen, .additive = true});
    list.AddSprite(nullptr, {{5, 0}, {10, 5}}, {kGreen});
  });
  Draw();
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_THAT(At(19, 0), Is(0, 0, 1)) << "nothing seeps in from a neighbour in the atlas";
  // The sprite is drawn at twice its size, so its bleed of 5 units reaches 10 pixels above its top
  // edge at 20 and ends before row 30.
  EXPECT_THAT(At(10, 29), Is(1, 0, 0)) << "the bleed";
  EXPECT_THAT(At(10, 30), Is(0, 0, 0));
  EXPECT_THAT(At(30, 15), Is(0.3f, 0.3f, 0.3f));
  // Both squares lie on blue at half opacity. The additive one keeps the blue and adds half green,
  // while the other also halves the blue.
  EXPECT_THAT(At(2, 2), Is(0, 0.5f, 1));
  EXPECT_THAT(At(7, 2), Is(0, 0.5f, 0.5f));

  const PlacedGlyph& first = text.glyphs()[0];
  const glm::ivec2 stem(first.origin + first.ink.center() * 40.0f);
  // The outline of the second `I` reaches over the first one's stem, so all outlines must lie
  // beneath all letters.
  EXPECT_THAT(At(stem.x + 1, stem.y), Is(1, 1, 1)) << "the next letter's outline stays below";
  EXPECT_THAT(At(stem.x - 9, stem.y), Is(0, 0, 1));
  EXPECT_THAT(At(stem.x - 14, stem.y), Is(0, 0, 0));
  EXPECT_THAT(At(stem.x, RoundToInt(first.origin.y) - 12), Is(0, 0, 1)) << "the lip";
}

TEST_F(FlatPassTest, ClipsToARoundedAreaAndShowsRenderTextures) {
  AddContent("rendertexture View\nsprite View texture=View");
  Add([&](DrawList& list) {
    // The shift by -50 puts the clip's origin at the middle of the target, so its area covers
    // pixels 10 to 90 both ways.
    list.state.clip = {.worldToClip = Compose({-50, -50, 0}, Euler({0, 0, 0}), Vec3(1)),
                       .area = {{-40, -40}, {40, 40}},
                       .cornerRadius = 20};
    list.AddSprite(SpriteOf("View").get(), kEverywhere, {});
    list.AddSprite(nullptr, {{0, 0}, {5, 5}}, {});
  });
  Draw();
  EXPECT_EQ(stats.drawCalls, 0) << "one is not drawn yet, the other is wholly clipped";

  // Drawing into the target once gives the texture something to show, so the sprite appears in the
  // next draw.
  renderTextures.TargetOf(SpriteOf("View")->texture, {4, 4}).Bind();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Draw();
  EXPECT_THAT(At(10, 50), Is(1, 0, 0));
  EXPECT_THAT(At(9, 50), Is(0, 0, 0));
  // The corner's circle has its centre at 30, 30 and a radius of 20. The middle of pixel 13, 13 is
  // 23.3 away and outside, that of 18, 18 only 16.3 and inside.
  EXPECT_THAT(At(13, 13), Is(0, 0, 0));
  EXPECT_THAT(At(18, 18), Is(1, 0, 0));
}

TEST_F(FlatPassTest, PaintsWhatStandsAloneByOrderThenFromFarToNear) {
  const Ref<Camera> camera = Spawn("  Camera\n    layers 0")->GetComponent<Camera>();
  const auto place = [&](Color color, float depth) {
    const Ref<Sketch> sketch = AddWash(color);
    sketch->shownIn = Painter::Space::World;
    sketch->transform().SetPosition({0, 0, depth});
    return sketch;
  };
  const auto seen = [&] {
    Draw(camera.get());
    return At(50, 50);
  };
  const Ref<Sketch> nearer = place(kRed, 5), farther = place(kGreen, 9);
  AddWash(kBlue);
  // Depth 5 is painted after depth 9 and covers it. The blue wash is an overlay, so it does not
  // show through the camera.
  EXPECT_THAT(seen(), Is(1, 0, 0));
  farther->sortingOrder = 1;
  EXPECT_THAT(seen(), Is(0, 1, 0));

  // Under a container, green no longer stands alone. The container's own paint draws only red, so
  // green is gone in spite of its higher order.
  nearer->contains = true;
  farther->object().SetParent(nearer->object());
  EXPECT_THAT(seen(), Is(1, 0, 0));
  farther->object().SetParent(nullptr);
  EXPECT_THAT(seen(), Is(0, 1, 0));
  farther->object().layer = 3;
  EXPECT_THAT(seen(), Is(1, 0, 0));

  // The order -1 makes this painter come before the blue one, which shows that an exception costs
  // only the painter that threw it.
  Add([](DrawList&) { throw std::runtime_error("spilt"); })->sortingOrder = -1;
  Draw();
  EXPECT_THAT(At(50, 50), Is(0, 0, 1));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("spilt")));
}

TEST_F(FlatPassTest, AFullAtlasForgetsAndCoarsensButLeavesNothingOut) {
  AddContent(R"(
model Cube
  box size=1,1,1
sprite Icon size=20,20
  model Cube
for n in 0..9
  sprite Wall{n} size=600,600
    rect fill=#ff0000@{n * 10 + 10}
)");
  int first = 0, count = 1;
  Add([&](DrawList& list) {
    list.AddSprite(SpriteOf("Icon").get(), {{0, 80}, {20, 100}}, {});
    for (int n = first; n < first + count; ++n) {
      // The strip is 10 pixels wide but 600 high, so the sprite is needed at its full 600 pixels
      // although only its top 10 rows are in view.
      list.AddSprite(SpriteOf(Format("Wall{}", n)).get(), {{n * 10, -590}, {n * 10 + 10, 10}}, {},
                     {{0.5f, 0}, {0.516f, 1}});
    }
  });
  // The painter reads `first` and `count` by reference, so each round shows another wall. Ten
  // walls in turn overfill the atlas and push out those no longer shown.
  for (; first < 10; ++first) {
    Draw();
    EXPECT_THAT(At(first * 10 + 5, 5), Is(first * 0.1f + 0.1f, 0, 0));
  }
  EXPECT_EQ(photographs, 1) << "what is on show is kept";

  first = 0;
  count = 10;
  Draw();
  // Wall n is red with an opacity of 10n + 10 percent over black, so wall 3 reads 0.4. Ten large
  // walls at once must all be there, if coarser.
  for (int n = 0; n < count; ++n) EXPECT_THAT(At(n * 10 + 5, 5), Is(n * 0.1f + 0.1f, 0, 0));
  const int settled = photographs;
  Draw();
  // A second draw of the same scene must find all it needs in the atlas, or the pass would render
  // sprites anew each frame.
  EXPECT_EQ(photographs, settled);
  EXPECT_THAT(At(10, 90), Is(0, 1, 0));
}

}  // namespace
