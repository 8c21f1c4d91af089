/*
 * Sizes objects from the inside out and then places them. ApplyLayouts starts the layouts that no
 * group above will run; a group runs those of its children through ArrangeChild, so that their
 * sizes are final before it adds them up, resizes itself and sets positions. The `fit` handed to
 * Arrange names the axes on which a layout may size its own object; on the others it works within
 * the size it finds.
 */
#include "engine/ui/layout.h"

#include "engine/text/text_layout.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/label.h"

namespace engine {
namespace {

// Asks for activeSelf, not for the whole hierarchy. A LayoutItem that is not running counts as
// absent, so its `ignore` has no effect.
bool TakesPart(const Object& child) {
  if (!child.activeSelf()) return false;
  const auto* item = FindRunning<LayoutItem>(child);
  return !item || !item->ignore;
}

float GrowthOf(const Object& child) {
  const auto* item = FindRunning<LayoutItem>(child);
  return item ? std::max(item->grow, 0.0f) : 0;
}

template <class Visit>
void ForEachItem(const Object& group, Visit&& visit) {
  for (const auto& child : group.children()) {
    if (TakesPart(*child)) visit(*child);
  }
}

// Leaves the other axis exactly as it is, so that a settled layout changes nothing.
void SetExtent(Transform& transform, int axis, float extent) {
  const float missing = extent - transform.size()[axis];
  // Stops rounding noise from touching the transform in every frame.
  if (std::abs(missing) < 1e-3f) return;
  Vec2 delta = transform.sizeDelta();
  delta[axis] += missing;
  transform.SetSizeDelta(delta);
}

// `rect().min` is the corner as seen from the pivot, so taking it away puts the corner, not the
// pivot, at `bottomLeft`. A 100 by 40 object with its pivot in the middle has its minimum at (-50,
// -20), and a corner wanted at (0, 0) gives the position (50, 20).
void PlaceCorner(Transform& transform, Vec2 bottomLeft) {
  transform.SetLocalPosition(Vec3(bottomLeft - transform.rect().min, transform.localPosition().z));
}

}  // namespace

void Layout::Describe(Type<Layout>& type) {
  type.Field("fitWidth", &Layout::fitWidth).Field("fitHeight", &Layout::fitHeight);
}

void Layout::OnEnable() { Active<Layout>().Add(this); }

void Layout::OnDisable() { Active<Layout>().Remove(this); }

void Layout::Resize(glm::bvec2 axes, Vec2 size) {
  for (const int axis : {0, 1}) {
    if (axes[axis]) SetExtent(transform(), axis, size[axis]);
  }
}

// Without masking the decided axes, a child that fits its own content would undo the size its
// group has just given it.
void Layout::ArrangeChild(const Object& child, glm::bvec2 decided) {
  ForEachRunning<Layout>(child, [&](Layout& layout) {
    layout.Arrange({layout.fitWidth && !decided.x, layout.fitHeight && !decided.y});
  });
}

void FitText::Describe(Type<FitText>& type) {
  type.Base<Layout>().Field("minWidth", &FitText::minWidth).Field("maxWidth", &FitText::maxWidth);
}

void FitText::Validate() const {
  if (!GetComponent<Label>()) throw std::runtime_error("FitText needs a label on its object");
}

void FitText::Arrange(glm::bvec2 fit) {
  const Ref<Label> label = GetComponent<Label>();
  if (!label) return;
  // When the width is not fitted, the text wraps at the width the object already has, so a group
  // that stretches it must do so before this runs.
  const Vec2 wanted = label->PreferredSize(fit.x ? maxWidth : transform().size().x);
  // std::clamp needs its lower bound not to exceed the upper one; if the two fields are crossed,
  // maxWidth wins.
  Resize(fit, {std::clamp(wanted.x, std::min(minWidth, maxWidth), maxWidth), wanted.y});
}

void LayoutItem::Describe(Type<LayoutItem>& type) {
  type.Field("ignore", &LayoutItem::ignore).Field("grow", &LayoutItem::grow);
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
  type.Base<Layout>().Field("padding", &LayoutGroup::padding).Field("align", &LayoutGroup::align);
}

// With padding (10, 20, 30, 40), a rectangle from (0, 0) to (200, 100) leaves (10, 40) to (170,
// 80).
Rect LayoutGroup::inner() const {
  const Rect rect = transform().rect();
  return {rect.min + Vec2(padding.x, padding.w), rect.max - Vec2(padding.z, padding.y)};
}

void LinearLayout::Describe(Type<LinearLayout>& type) {
  type.Base<LayoutGroup>()
      .Field("spacing", &LinearLayout::spacing)
      .Field("stretch", &LinearLayout::stretch)
      .Field("followsText", &LinearLayout::followsText);
}

void LinearLayout::Arrange(glm::bvec2 fit) {
  const int across = 1 - along_;
  // A group that takes its size from its children has no room to hand out.
  const bool stretching = stretch && !fit[across];
  const auto growth = [&](const Object& child) { return fit[along_] ? 0 : GrowthOf(child); };

  Vec2 content(0);
  float weights = 0;
  float gap = 0;
  const auto measure = [&](Object& child, bool grown) {
    glm::bvec2 decided;
    decided[along_] = grown;
    decided[across] = stretching;
    // Must come before ArrangeChild: a wrapped text finds its height from this width.
    if (stretching) SetExtent(child.transform(), across, inner().size()[across]);
    ArrangeChild(child, decided);
    content[along_] += child.transform().size()[along_];
    content[across] = std::max(content[across], child.transform().size()[across]);
  };
  ForEachItem(object(), [&](Object& child) {
    // Nothing is added before the first child and `spacing` before each later one. Growing
    // children count here too, so all gaps are already taken out when the spare room is shared.
    content[along_] += std::exchange(gap, spacing);
    const float weight = growth(child);
    weights += weight;
    if (weight == 0) measure(child, false);
  });
  if (weights > 0) {
    // Inside 270 units, a fixed child of 50 and two gaps of 10 leave 200; weights 1 and 3 then get
    // 50 and 150. When the fixed children already overflow, growing ones shrink to 0.
    const float spare = std::max(inner().size()[along_] - content[along_], 0.0f);
    ForEachItem(object(), [&](Object& child) {
      if (growth(child) == 0) return;
      SetExtent(child.transform(), along_, spare * growth(child) / weights);
      measure(child, true);
    });
  }
  // Has to precede the placing below, which reads the rectangle again through inner().
  Resize(fit, content + paddingSize());

  const Rect room = inner();
  const Vec2 start = room.min + (room.size() - content) * align;
  const bool fromTheRight = along_ == 0 && followsText && TextRunsRightToLeft();
  float passed = 0;
  ForEachItem(object(), [&](Object& child) {
    const Vec2 size = child.transform().size();
    Vec2 corner = room.min + (room.size() - size) * align;
    const bool fromTheEnd = along_ == 1 || fromTheRight;
    // y grows upwards, so a column counts down from its far end: with a content of 100, a first
    // child 30 high has its corner 70 above the start and touches the top.
    corner[along_] = start[along_] + (fromTheEnd ? content[along_] - passed - size[along_] : passed);
    PlaceCorner(child.transform(), corner);
    passed += size[along_] + spacing;
  });
}

void GridLayout::Describe(Type<GridLayout>& type) {
  type.Base<LayoutGroup>()
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("columns", &GridLayout::columns)
      .Field("alignLastRow", &GridLayout::alignLastRow);
}

void GridLayout::Arrange(glm::bvec2 fit) {
  int count = 0;
  ForEachItem(object(), [&](Object&) { ++count; });
  // The floor keeps the division below away from zero when the cells and spacing are empty.
  const Vec2 pitch = glm::max(cellSize + spacing, Vec2(1e-3f));
  // The last column needs no spacing after it, hence the added one: 320 units with cells of 100
  // and gaps of 10 give 330 / 110, three columns. The small addition keeps rounding from losing
  // the third. A grid that fits its width puts everything in one row unless `columns` is set.
  const int fitting =
      fit.x ? count : RoundToInt(std::floor((inner().size().x + spacing.x) / pitch.x + 1e-3f));
  const int perRow = std::max(columns > 0 ? columns : fitting, 1);
  // Rounds up: 7 children at 3 a row give 6 / 3 + 1 = 3 rows.
  const int rows = count == 0 ? 0 : (count - 1) / perRow + 1;
  const Vec2 content = glm::max(Vec2(perRow, rows) * pitch - spacing, Vec2(0));
  Resize(fit, content + paddingSize());

  const Rect room = inner();
  const Vec2 start = room.min + (room.size() - content) * align;
  int index = 0;
  ForEachItem(object(), [&](Object& child) {
    const int row = index / perRow;
    // In that grid of 7 the last row has 2 vacant cells, and an `align.x` of 0.5 moves its only
    // child one cell to the right.
    const int vacant = alignLastRow && row == rows - 1 ? rows * perRow - count : 0;
    for (const int axis : {0, 1}) SetExtent(child.transform(), axis, cellSize[axis]);
    // The cell has decided both axes, so a nested layout only arranges what is inside it.
    ArrangeChild(child, glm::bvec2(true));
    PlaceCorner(child.transform(), start + Vec2(index % perRow + vacant * align.x, rows - 1 - row) * pitch);
    ++index;
  });
}

void ApplyLayouts() {
  Active<Layout>().ForEach([](Layout& layout) {
    const Ref<Object> parent = layout.object().parent();
    // Such a layout is run by its group, with the decided axes masked; applying it here as well
    // could fit it back to its own content.
    const bool appliedByGroup = parent && FindRunning<LayoutGroup>(*parent) && TakesPart(layout.object());
    if (!appliedByGroup) layout.Apply();
  });
}

}  // namespace engine
