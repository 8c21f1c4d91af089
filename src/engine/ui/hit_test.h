// The geometry behind pointer.h, shared with the dispatch of touches and with inspection.
#pragma once

#include "engine/ui/canvas_walk.h"

namespace engine {

// How the objects of one canvas, or of the world, come to the screen.
class Projection {
 public:
  static Projection Of(const Object& object);

  bool shown() const { return overlay_ || camera_; }
  // Of two canvases that overlap, the one with the greater rank is drawn later.
  using Rank = std::tuple<bool, bool, int, int, float>;
  Rank RankOf(const Canvas& canvas) const;

  std::optional<Vec2> ToScreen(const Vec3& worldPoint) const;
  Rect ToScreen(const Rect& area, const Mat4& localToWorld) const;
  std::optional<Vec2> ToLocal(const Transform& plane, Vec2 screenPoint) const;

 private:
  bool overlay_ = false;
  const Camera* camera_ = nullptr;
};

// The part of its plane in which the object is hit; none when it lets touches through.
std::optional<Rect> TouchRect(const Object& object);

// `favoured` counts as hit wherever the point is, but can still be covered.
Ref<Object> TopHit(Vec2 screenPoint, const Object* favoured = nullptr);

// The object or its nearest ancestor with a running `Handler`, unless a group keeps touches from it.
template <class Handler>
Ref<Object> NearestWith(Ref<Object> object) {
  if (object && !Surroundings::Of(*object).interactable) return nullptr;
  while (object && !FindRunning<Handler>(*object)) object = object->parent();
  return object;
}

}  // namespace engine
