// The one walk over a canvas that painting, hit tests and inspection share, so that they always agree.
#pragma once

#include "engine/ui/canvas.h"

namespace engine {

// What the canvases, groups and masks at and above an object do to it.
struct Surroundings {
  static Surroundings Of(const Object& object);

  // From the surroundings of a parent's children to those of one of them.
  void Enter(const Object& object);
  // From the surroundings of an object to those of its children.
  void Descend(const Object& object);
  bool Clips(const Vec3& worldPoint) const;

  const Canvas* canvas = nullptr;  // the one that paints it
  float opacity = 1;
  bool interactable = true;
  bool blocksTouches = true;
  std::optional<DrawList::Clip> clip;
};

template <class T, class Visit>
void ForEachRunning(const Object& object, Visit&& visit) {
  // By index: a visit may add components.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (!component.running()) continue;
    if (T* match = dynamic_cast<T*>(&component)) visit(*match);
  }
}

template <class T>
T* FindRunning(const Object& object) {
  T* found = nullptr;
  ForEachRunning<T>(object, [&](T& match) { found = found ? found : &match; });
  return found;
}

template <class Visit>
void WalkBelow(Object& object, Surroundings around, Visit& visit) {
  if (around.opacity <= 0) return;
  visit(object, std::as_const(around));
  if (object.children().empty()) return;
  around.Descend(object);
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    Surroundings inner = around;
    inner.Enter(*child);
    if (inner.canvas == around.canvas) WalkBelow(*child, inner, visit);
  }
}

// Calls `visit(object, surroundings)` for all that a canvas that stands alone shows, in painting order.
template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit) {
  WalkBelow(canvas.object(), Surroundings::Of(canvas.object()), visit);
}

}  // namespace engine
