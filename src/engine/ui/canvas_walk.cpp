/*
 * Gathers what canvases, groups and masks do to an object, from the outermost ancestor down. Enter
 * applies what sits on the object itself; Descend applies its mask to its children, so a mask does
 * not clip its own object.
 */
#include "engine/ui/canvas_walk.h"

namespace engine {

Surroundings Surroundings::Of(const Object& object) {
  Surroundings around;
  if (const Ref<Object> parent = object.parent()) {
    around = Of(*parent);
    around.Descend(*parent);
  }
  around.Enter(object);
  return around;
}

void Surroundings::Enter(const Object& object) {
  for (const auto& component : object.components()) {
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled()) {
      opacity *= Clamp01(group->alpha);
      interactable &= group->interactable;
      blocksTouches &= group->blocksTouches;
    } else if (const auto* inner = dynamic_cast<const Canvas*>(component.get())) {
      if (!inner->enabled()) opacity = 0;
      // An inner canvas without its own sorting leaves `canvas` as it is, so WalkBelow goes on
      // into it; a changed one ends the walk there.
      if (canvas && !inner->ownSorting) continue;
      canvas = inner;
      clip.reset();
    }
  }
}

void Surroundings::Descend(const Object& object) {
  const Mask* mask = FindRunning<Mask>(object);
  if (!mask) return;
  const auto toMask = object.transform().worldToLocal();
  if (!toMask) {
    opacity = 0;
    return;
  }
  Rect area = object.transform().rect();
  // There is one clip at a time, so where two masks cross, the outer one loses its round corners.
  if (clip) {
    const Rect outer = clip->area.Transformed(*toMask * glm::inverse(clip->worldToClip));
    area = area.Intersection(outer);
    // The mask cuts nothing off the outer clip, which therefore stays with its round corners.
    if (area == outer) return;
  }
  if (area.empty()) opacity = 0;
  const float radius = std::min({mask->cornerRadius, area.size().x / 2, area.size().y / 2});
  clip = DrawList::Clip{*toMask, area, std::max(radius, 0.0f)};
}

bool Surroundings::Clips(const Vec3& worldPoint) const {
  if (!clip) return false;
  const Vec2 fromMiddle = glm::abs(Vec2(TransformPoint(clip->worldToClip, worldPoint)) - clip->area.center());
  // An area of 100 by 60 with radius 10 has a core reaching 40 and 20 from the middle. A point 48
  // and 28 away is 8 beyond on both axes, 11.3 in all, and is clipped.
  const Vec2 beyondCore = fromMiddle - (clip->area.size() / 2.0f - clip->cornerRadius);
  return Length(glm::max(beyondCore, Vec2(0))) > clip->cornerRadius;
}

}  // namespace engine
