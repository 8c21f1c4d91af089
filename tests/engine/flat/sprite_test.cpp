#include "engine/flat/sprite.h"

#include "engine/flat/rasterizer.h"
#include "support/engine_test.h"

using namespace engine;
using testing::HasSubstr;

namespace {

class SpriteTest : public EngineTest {
 protected:
  // Of 20 by 20 units, with `shapes` from its second line on.
  Asset<Sprite> Declare(std::string_view shapes) {
    const std::string path = Format("S{}", ++count_);
    AddContent(Format("sprite {} size=20,20\n  {}", path, shapes));
    return resources().Load<Sprite>(path);
  }

 private:
  int count_ = 0;
};

// Rows count from the top here, and the colours come back premultiplied by their alpha.
Vec4 At(const Picture& picture, int x, int y) { return picture.At(x, y).ToColor().ToVector(); }

TEST_F(SpriteTest, ShapesCoverTheirArea) {
  const std::pair<const char*, float> cases[] = {
      {"rect 2.25 2.25 10.5 6", 63},
      {"rect radius=8,0,0,0", 400 - 64 + 16 * kPi},
      {"rect 0 0 20 10 radius=99", 100 + 25 * kPi},
      {"ellipse 10 10 8 4", 32 * kPi},
      {"ring 10 10 6 width=2", 24 * kPi},
      {"ring 10 10 6 width=2 arc=0,90", 7 * kPi},
      {"line 4 4 10 12 width=4", 40 + 4 * kPi},
      {"polygon 2 2 18 2 18 18 2 18 radius=4", 256 - 64 + 16 * kPi},
      {"star 10 10 8 4 points=4", 64 * std::sqrt(2.0f)},
      {"path M 0 0 L 20 0 20 20 0 20 Z M 5 5 L 5 15 15 15 15 5 Z", 300},
      {"path M 0 0 L 12.25 0 12.25 10 0 10 Z M 6.25 0 L 20 0 20 10 6.25 10 Z", 200},
      {"path M 1 1 Q 10 25 19 1", 144},
      {"rect 0 0 4 5 scale=2 pivot=0,0 position=-4,0", 40},
      {"rect 8 8 4 4 blur=3", 16},
      {"circle 10 10 5 outline=#000000,2", 49 * kPi},
      {"group outline=#000000,2\n    circle 10 10 5", 49 * kPi},
      {"clip\n    rect 0 0 10 10\n    circle 10 10 9", 100},
      {"rect\n  circle 10 10 5 erase=true", 400 - 25 * kPi},
      {"rect scale=0", 0},
      {"rect 900 900 5 5 shadow=#000000,1,1,4", 0},
  };
  for (const auto& [shapes, area] : cases) {
    float covered = 0;
    // Two pixels per unit make four to a square unit, hence the division by 4 after alpha is
    // brought to 0..1.
    for (const Color32& pixel : Rasterize(*Declare(shapes), 2).pixels) covered += pixel.a / 255.0f / 4;
    EXPECT_NEAR(covered, area, 0.5f + area * 0.01f) << shapes;
  }
}

TEST_F(SpriteTest, PaintsPremultipliedColoursFromTheTopLeft) {
  const struct {
    const char* shapes;
    int x, y;
    Vec4 color;
  } cases[] = {
      {"rect fill=#ff0000\n  rect 0 0 5 5 fill=#0000ff@50", 2, 2, {0.5, 0, 0.5, 1}},
      {"rect 0 10 20 10 fill=#ff0000,#0000ff", 3, 12, {0.75, 0, 0.25, 1}},
      {"rect fill=#000000,#ffffff,#ff0000 stops=0,0.5,0.55 linear=0,0,20,0", 10, 0, {1, 0.5, 0.5, 1}},
      {"rect fill=#ffffff,#00000000 radial=0.5,0.5,10", 3, 4, {0.5, 0.5, 0.5, 0.5}},
      {"rect 5 5 10 10 fill=#ffffff@50 outline=#ff0000,2", 10, 10, {0.5, 0.5, 0.5, 0.5}},
      {"rect 5 5 10 10 outline=#ff0000,2", 3, 10, {1, 0, 0, 1}},
      {"rect 5 5 10 10 shadow=#0000ff@50,0,3,0", 10, 17, {0, 0, 0.5, 0.5}},
      {"rect 8 0 4 4 rotation=90", 18, 10, {1, 1, 1, 1}},
      {"group opacity=0.5\n    rect\n    rect fill=#00ff00", 1, 1, {0, 0.5, 0, 0.5}},
      {"bleed 4 2 0 0\n  rect -4 -2 1 1 fill=#00ff00", 0, 0, {0, 1, 0, 1}},
  };
  for (const auto& [shapes, x, y, color] : cases) {
    EXPECT_THAT(At(Rasterize(*Declare(shapes), 1), x, y), IsNear(color, 0.01f)) << shapes;
  }
}

TEST_F(SpriteTest, AModelIsPhotographedIntoItsAreaAndOutlinedThickerBelow) {
  AddContent("model Cube\n  box size=1,1,1");
  const Asset<Sprite> sprite = Declare("model Cube view=10,20 area=5,5,10,8 outline=#0000ff,2");
  const Picture picture =
      Rasterize(*sprite, 2, [](const Model&, const PhotoView& view, int width, int height) {
        // The area of 10 by 8 units is photographed at two pixels per unit.
        EXPECT_EQ(Vec4(view.pitch, view.yaw, width, height), Vec4(10, 20, 20, 16));
        return Picture(width, height, {255, 0, 0, 255});
      });
  std::string column;
  for (int y = 0; y < 40; y += 2)
    column += picture.At(20, y).r == 255 ? 'm' : picture.At(20, y).b == 255 ? 'o' : '.';
  // Each letter stands for one unit of height. The model fills units 5 to 12, with 2 units of
  // outline above and 3 below.
  EXPECT_EQ(column, "...oommmmmmmmooo....");
}

TEST_F(SpriteTest, FaultsNameTheLineAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"blob 1 2", "test.hf:2: `blob` is no shape"},
      {"group\n    circle 1 2 3 radius=4", "test.hf:3: `circle` has no `radius`"},
      {"group fill=#ffffff", "test.hf:2: `fill` means nothing here"},
      {"circle 1 2 -3", "test.hf:2: `circle` must be from 0.01 to 4096, not -3"},
      {"rect blur=1e9", "`blur` must be from 0 to 128"},
      {"line 1 2 3 4", "`line` needs `width`"},
      {"polygon 1 2 3 4", "needs at least 3 points"},
      {"path L 1 2", "a path begins with `M`"},
      {"path M 1 2 X 3 4", "`X` is not a number"},
      {"rect fill=#000000,#ffffff stops=0", "a number for each colour"},
      {"rect fill=#000000,#ffffff stops=0.5,0.2", "from 0.5 to 1, not 0.2"},
      {"model Nothing", "there is no model `Nothing`"},
      {"border 11", "test.hf:1: the border is wider"},
  };
  for (const auto& [shapes, reason] : cases)
    EXPECT_THAT(ErrorOf([&] { Declare(shapes); }), HasSubstr(reason));
}

}  // namespace
