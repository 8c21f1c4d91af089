/*
 * Paints canvases into a draw list without a renderer and checks the list itself: how many pieces
 * there are, what area and bounds they cover, and the colour, clip and grey flag they carry. Show
 * builds the scene and runs a frame, then Painted collects the pieces of the one canvas it is
 * given, so canvases left over from earlier rows do not count.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class PaintingTest : public UiTest {
 protected:
  // The borders are 10 wide and 5 high on a 40 by 20 sprite. The piece counts below depend on
  // these numbers.
  PaintingTest() { AddContent("sprite Frame size=40,20 border=10,5,10,5\n  rect"); }

  static DrawList Painted(const Object& canvas) {
    DrawList list;
    canvas.GetComponent<Canvas>()->Paint(list);
    return list;
  }
};

TEST_F(PaintingTest, ImagesCoverTheRightPartOfTheirRectangle) {
  // A bordered sprite makes 3 by 3 pieces. At borderScale=50 the borders shrink together until
  // they fit: left and right meet at 50 each, top and bottom keep 25, so the middle column goes
  // and 2 by 3 remain. A fill of 0.05 ends 5 units into the 10 wide left border, which leaves one
  // column of 3. Round fills start at the top: 0.375 anticlockwise is 135 degrees, a quarter of
  // 2500 and half of the next, 3750 in all.
  const struct {
    const char* fields;
    std::size_t pieces;
    float area;
    Vec4 edges;
  } cases[] = {
      {"", 1, 10000, {-50, -50, 50, 50}},
      {"sprite=Frame", 9, 10000, {-50, -50, 50, 50}},
      {"sprite=Frame borderScale=50", 6, 10000, {-50, -50, 50, 50}},
      {"sprite=Frame preserveAspect=true", 1, 5000, {-50, -25, 50, 25}},
      {"sprite=Frame fillAmount=0.05", 3, 500, {-50, -50, -45, 50}},
      {"fill=Down fillAmount=0.25", 1, 2500, {-50, 25, 50, 50}},
      {"fill=Clockwise fillAmount=0.25", 1, 2500, {0, 0, 50, 50}},
      {"fill=Anticlockwise fillAmount=0.375", 1, 3750, {-50, -50, 0, 50}},
      {"fill=Clockwise fillAmount=0.99999", 1, 10000, {-50, -50, 50, 50}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fields);
    const DrawList list = Painted(*Show(Format("  object A size=100,100\n    Image {}", test.fields)));
    Bounds bounds;
    float area = 0;
    for (const DrawList::Piece& piece : list.pieces()) {
      const auto fan = list.vertices().subspan(piece.firstVertex, piece.vertexCount);
      for (const auto& corner : fan) bounds.Include(corner.position - Vec3(kMiddle, 0));
      // Each piece is a fan around its first vertex, so vertices 0, i - 1 and i form a triangle
      // with half the length of the cross product as its area.
      for (std::size_t i = 2; i < fan.size(); ++i) {
        area += Length(Cross(fan[i - 1].position - fan[0].position, fan[i].position - fan[0].position)) / 2;
      }
    }
    EXPECT_EQ(list.pieces().size(), test.pieces);
    EXPECT_NEAR(area, test.area, 1);
    EXPECT_THAT(Vec4(Vec2(bounds.min), Vec2(bounds.max)), IsNear(test.edges));
  }
}

TEST_F(PaintingTest, GroupsMasksAndIdleButtonsReachOnlyWhatIsBelowThem) {
  const Ref<Object> root = Show(R"(
  object Holder size=100,100
    CanvasGroup alpha=0.5
    Mask
    object Nested size=100,100
      Canvas
      CanvasGroup alpha=0.4
      Button interactable=false
      Image
    object Raised size=100,100
      Canvas ownSorting=true
      Image
  object Off size=100,100
    Image enabled=false
  object After size=100,100
    Image)");
  // Describes each piece by its first vertex. Nested multiplies the alphas, 0.5 * 0.4 * 255 = 51,
  // and takes the mask and the idle button's grey. Raised sorts on its own, so it is absent from
  // the root's list; painted alone it keeps the holder's alpha, 128, but not its mask.
  const auto looks = [](const DrawList& list) {
    std::vector<std::string> found;
    for (const DrawList::Piece& piece : list.pieces()) {
      const DrawList::Vertex& vertex = list.vertices()[piece.firstVertex];
      found.push_back(
          Format("{}{}{}", vertex.color.a, piece.clip < 0 ? "" : " clipped", vertex.grey ? " grey" : ""));
    }
    return found;
  };
  EXPECT_THAT(looks(Painted(*root)), ElementsAre("51 clipped grey", "255"));
  EXPECT_THAT(looks(Painted(At("Raised"))), ElementsAre("128"));
}

}  // namespace
}  // namespace engine
