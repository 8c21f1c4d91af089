// Components that place the children of their object, or size the object by what it holds.
#pragma once

#include "engine/scene/component.h"

namespace engine {

// The base of them all. Each is applied at the end of every frame while it is enabled.
class Layout : public Component {
 public:
  static void Describe(Type<Layout>& type);
  void OnEnable() override;
  void OnDisable() override;

  // Applies it now, for code that needs positions before the frame ends.
  void Apply() { Arrange(glm::bvec2(fitWidth, fitHeight)); }

  // The object takes the width, or the height, of its content.
  bool fitWidth = false;
  bool fitHeight = false;

 protected:
  virtual void Arrange(glm::bvec2 fit) = 0;
  void Resize(glm::bvec2 axes, Vec2 size);
  // Applies a child's own layout, but for the axes on which its size has been decided for it.
  static void ArrangeChild(const Object& child, glm::bvec2 decided);
};

// Sizes its object by the label on it.
class FitText : public Layout {
 public:
  static void Describe(Type<FitText>& type);
  void Validate() const override;

  float minWidth = 0;  // a short text keeps this much room, as a ribbon keeps its shape
  float maxWidth = kInfinity;

 private:
  void Arrange(glm::bvec2 fit) override;
};

// How the group above treats its object.
class LayoutItem : public Component {
 public:
  static void Describe(Type<LayoutItem>& type);

  bool ignore = false;  // keeps its own place, as a backdrop or a badge does
  float grow = 0;       // above 0: its weight in sharing the room that the others leave in a row or a column
};

// Places the active children in their order. It sets their positions, whatever their anchors.
class LayoutGroup : public Layout {
 public:
  static void Describe(Type<LayoutGroup>& type);

  Vec4 padding{0};   // left, top, right, bottom
  Vec2 align{0.5f};  // where spare room leaves the children: 0,0 is bottom left and 1,1 top right

 protected:
  Vec2 paddingSize() const { return {padding.x + padding.z, padding.y + padding.w}; }
  Rect inner() const;
};

class LinearLayout : public LayoutGroup {
 public:
  static void Describe(Type<LinearLayout>& type);

  float spacing = 0;
  bool stretch = false;  // children fill the group from side to side
  // In a row whose children read as one sentence, such as a caption and its number: from right to left
  // where the texts' language is written so.
  bool followsText = false;

 protected:
  explicit LinearLayout(int axis) : along_(axis) {}

 private:
  void Arrange(glm::bvec2 fit) override;

  int along_;
};

// From left to right.
class HorizontalLayout : public LinearLayout {
 public:
  static void Describe(Type<HorizontalLayout>& type) { type.Base<LinearLayout>(); }
  HorizontalLayout() : LinearLayout(0) {}
};

// From top to bottom.
class VerticalLayout : public LinearLayout {
 public:
  static void Describe(Type<VerticalLayout>& type) { type.Base<LinearLayout>(); }
  VerticalLayout() : LinearLayout(1) {}
};

// Equal cells, row by row from the top.
class GridLayout : public LayoutGroup {
 public:
  static void Describe(Type<GridLayout>& type);

  Vec2 cellSize{100};
  Vec2 spacing{0};
  int columns = 0;            // 0: as many as fit
  bool alignLastRow = false;  // a short last row follows `align` instead of keeping to the columns

 private:
  void Arrange(glm::bvec2 fit) override;
};

void ApplyLayouts();

}  // namespace engine
