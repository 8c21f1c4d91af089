/*
 * Finds what lies under a screen point and converts between screen and object coordinates.
 * ForEachHit runs the same walk as painting over the canvases that stand alone, and reports each
 * hit with the rank of its canvas. TopHit and InterfaceHits order these reports, and rely on their
 * coming from the bottom up within a canvas. A Projection holds the overlay flag and the camera
 * that the conversions need.
 */
#include "engine/ui/hit_test.h"

#include "engine/ui/pointer.h"
#include "engine/ui/pointer_events.h"

namespace engine {
namespace {

// Calls `found(object, rank)` for each hit, within a canvas from the bottom up.
template <class Found>
void ForEachHit(Vec2 screenPoint, const Object* favoured, Found&& found) {
  Active<Canvas>().ForEach([&](const Canvas& canvas) {
    if (!canvas.standsAlone()) return;
    const Projection projection = Projection::Of(canvas.object());
    if (!projection.shown()) return;
    WalkCanvas(canvas, [&](Object& object, const Surroundings& around) {
      const auto area = around.blocksTouches ? TouchRect(object) : std::nullopt;
      if (!area) return;
      const auto local = projection.ToLocal(object.transform(), screenPoint);
      // A favoured object too must be met on an unclipped spot of its plane; it is excused from
      // the rectangle alone.
      if (!local || around.Clips(object.transform().TransformPoint(Vec3(*local, 0)))) return;
      if (area->Contains(*local) || &object == favoured) found(object, projection.RankOf(canvas));
    });
  });
}

}  // namespace

Projection Projection::Of(const Object& object) {
  Projection projection;
  if (const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>()) {
    projection.overlay_ = canvas->space() == Painter::Space::Overlay;
    projection.camera_ = canvas->viewer().get();
  } else {
    projection.camera_ = Camera::Main().get();
  }
  return projection;
}

Projection::Rank Projection::RankOf(const Canvas& canvas) const {
  if (!camera_) return {true, true, 0, canvas.sortingOrder, 0};
  // Compared from left to right: overlays beat cameras, then `flatOnly` and `order` of the camera
  // count, then the sorting order. The depth is negated so that of two otherwise equal canvases
  // the nearer one ranks higher: -5 beats -8.
  return {false, camera_->flatOnly, camera_->order, canvas.sortingOrder,
          -camera_->WorldToScreen(canvas.transform().position()).z};
}

std::optional<Vec2> Projection::ToScreen(const Vec3& worldPoint) const {
  if (overlay_) return Vec2(worldPoint);
  if (!camera_) return std::nullopt;
  const Vec3 seen = camera_->WorldToScreen(worldPoint);
  return seen.z > 0 ? std::optional(Vec2(seen)) : std::nullopt;
}

Rect Projection::ToScreen(const Rect& area, const Mat4& localToWorld) const {
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const Vec2& corner : area.corners()) {
    const auto point = ToScreen(TransformPoint(localToWorld, Vec3(corner, 0)));
    // One corner behind the camera makes the whole box empty, as that corner has no place on the
    // screen.
    if (!point) return {};
    box = {glm::min(box.min, *point), glm::max(box.max, *point)};
  }
  return box;
}

std::optional<Vec2> Projection::ToLocal(const Transform& plane, Vec2 screenPoint) const {
  if (!shown()) return std::nullopt;
  const Ray ray = overlay_ ? Ray{Vec3(screenPoint, 0), kForward} : camera_->ScreenRay(screenPoint);
  // Solved from the plane's two axes, so that a scale of zero along z does no harm.
  const Mat4& toWorld = plane.localToWorld();
  // Solves position + x * first axis + y * second axis = origin + t * direction, so the solution
  // holds the local x and y, then t.
  const Mat3 axes{Vec3(toWorld[0]), Vec3(toWorld[1]), -ray.direction};
  // The determinant is near zero when the ray runs along the plane or an axis is scaled to
  // nothing.
  if (std::abs(glm::determinant(axes)) < 1e-16f) return std::nullopt;
  const Vec3 solution = glm::inverse(axes) * (ray.origin - plane.position());
  // A t of zero or less does not lie in front of the camera. An overlay's ray starts at depth
  // zero, where its plane may lie too, so the sign is not asked there.
  return overlay_ || solution.z > 0 ? std::optional(Vec2(solution)) : std::nullopt;
}

std::optional<Rect> TouchRect(const Object& object) {
  const Rect rect = object.transform().rect();
  // A TouchArea goes before the handlers, and makes an object touchable without one.
  if (const auto* area = FindRunning<TouchArea>(object)) {
    return Rect{rect.min - area->margin, rect.max + area->margin};
  }
  if (FindRunning<PressHandler>(object) || FindRunning<DragHandler>(object)) return rect;
  return std::nullopt;
}

Ref<Object> TopHit(Vec2 screenPoint, const Object* favoured) {
  Ref<Object> top;
  Projection::Rank topRank;
  ForEachHit(screenPoint, favoured, [&](Object& object, const Projection::Rank& rank) {
    // At equal rank the later hit wins, which within one canvas is the one painted on top.
    if (top && rank < topRank) return;
    top = object;
    topRank = rank;
  });
  return top;
}

bool IsOverInterface(Vec2 screenPoint) { return static_cast<bool>(TopHit(screenPoint)); }

std::vector<Ref<Object>> InterfaceHits(Vec2 screenPoint) {
  std::multimap<Projection::Rank, Ref<Object>> ranked;
  ForEachHit(screenPoint, nullptr,
             [&](Object& object, const Projection::Rank& rank) { ranked.emplace(rank, object); });
  std::vector<Ref<Object>> hits;
  // A multimap keeps equal keys in the order of insertion, so reading it backwards puts the
  // topmost first.
  for (auto hit = ranked.rbegin(); hit != ranked.rend(); ++hit) hits.push_back(hit->second);
  return hits;
}

Ref<Object> PressReceiver(Vec2 screenPoint) { return NearestWith<PressHandler>(TopHit(screenPoint)); }

Rect ScreenRect(const Object& object) {
  return Projection::Of(object).ToScreen(object.transform().rect(), object.transform().localToWorld());
}

std::optional<Vec2> ScreenPoint(const Object& object) {
  return Projection::Of(object).ToScreen(object.transform().position());
}

std::optional<Vec3> ScreenToWorld(const Object& object, Vec2 screenPoint) {
  const auto local = ScreenToLocal(object, screenPoint);
  return local ? std::optional(object.transform().TransformPoint(Vec3(*local, 0))) : std::nullopt;
}

std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 screenPoint) {
  return Projection::Of(object).ToLocal(object.transform(), screenPoint);
}

}  // namespace engine
