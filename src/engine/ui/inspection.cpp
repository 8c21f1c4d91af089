/*
 * Lists the labels and controls that can be seen, with their places on the screen. Both lists take
 * a rectangle to the screen, cut it by the clip around the object and by the screen's edges, and
 * leave the object out when nothing remains. Controls also report the operation bound to them and
 * whether something else would take a touch at their middle.
 */
#include "engine/ui/inspection.h"

#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

Rect MaskedPart(const Object& object, const Rect& area, const Surroundings& around) {
  // Labels do not come from the walk, which stops at opacity zero, so that is tested here.
  if (around.opacity <= 0) return {};
  const Projection projection = Projection::Of(object);
  Rect rect = projection.ToScreen(area, object.transform().localToWorld());
  if (around.clip) {
    // The clip area lies in the mask's own space, so the inverse matrix brings it to the world
    // first. The result is a box along the screen's axes, in which round corners count as square.
    rect = rect.Intersection(projection.ToScreen(around.clip->area, glm::inverse(around.clip->worldToClip)));
  }
  return rect;
}

Rect VisiblePart(const Object& object, const Rect& area, const Surroundings& around) {
  return MaskedPart(object, area, around).Intersection({Vec2(0), screen().size()});
}

bool IsInteractable(const Object& object) {
  // Asked first because a Button is also a PressHandler, and would pass the last test even while
  // not interactable.
  if (const auto* button = FindRunning<Button>(object)) return button->interactable();
  if (const auto* slider = FindRunning<Slider>(object)) return slider->interactable;
  return FindRunning<PressHandler>(object) || FindRunning<DragHandler>(object);
}

std::string BoundOperation(const Object& object) {
  std::string_view operation;
  const auto consider = [&](const auto&... events) {
    for (const Event* event : {&events...}) {
      // The first event with a binding wins, in the order of the calls and their arguments below.
      if (operation.empty() && !event->bindings.empty()) operation = event->bindings.front().operation;
    }
  };
  ForEachRunning<Button>(object, [&](const Button& c) { consider(c.onClick); });
  ForEachRunning<Slider>(object, [&](const Slider& c) { consider(c.onChange); });
  ForEachRunning<TextField>(object, [&](const TextField& c) { consider(c.onChange, c.onEnd); });
  ForEachRunning<PressEvents>(object, [&](const PressEvents& c) { consider(c.onClick, c.onDown, c.onUp); });
  ForEachRunning<DragEvents>(object, [&](const DragEvents& c) { consider(c.onDrag, c.onBegin, c.onEnd); });
  return std::string(operation);
}

bool IsCovered(Object& control, Vec2 point) {
  const Ref<Object> hit = TopHit(point);
  // A press goes up to the nearest handler, so a touchable child without one does not cover its
  // button, while a button inside it does.
  if (FindRunning<PressHandler>(control)) return NearestWith<PressHandler>(hit).get() != &control;
  return !hit || !hit->IsWithin(control);
}

}  // namespace

std::vector<VisibleLabel> VisibleLabels() {
  std::vector<VisibleLabel> labels;
  Active<Painter>().ForEach([&](const Painter& painter) {
    const auto* label = dynamic_cast<const Label*>(&painter);
    if (!label || label->text().empty() || label->color.a <= 0) return;
    Object& object = label->object();
    const Rect rect = VisiblePart(object, label->layout().bounds(), Surroundings::Of(object));
    if (rect.empty()) return;
    const float size = label->layout().fontSize();
    // A square of the font size, taken to the screen, gives the letter height in pixels: size 20
    // on an overlay with a factor of 2 gives 40.
    const Rect letter =
        Projection::Of(object).ToScreen({Vec2(0), Vec2(size)}, object.transform().localToWorld());
    labels.push_back(
        {object, object.name, label->plainText(), rect, label->layout().overflows(), letter.size().y});
  });
  return labels;
}

std::vector<VisibleControl> VisibleControls() {
  std::vector<VisibleControl> controls;
  Active<Canvas>().ForEach([&](const Canvas& canvas) {
    if (!canvas.standsAlone()) return;
    WalkCanvas(canvas, [&](Object& object, const Surroundings& around) {
      if (!around.interactable || !around.blocksTouches || !IsInteractable(object)) return;
      const Rect rect = VisiblePart(object, *TouchRect(object), around);
      if (rect.empty()) return;
      // The first rectangle is the touch area cut to the screen; the second is the object's own,
      // cut by masks alone, and may reach beyond the edge.
      controls.push_back({object, object.name, BoundOperation(object), rect,
                          MaskedPart(object, object.transform().rect(), around),
                          IsCovered(object, rect.center())});
    });
  });
  return controls;
}

}  // namespace engine
