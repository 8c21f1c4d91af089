#include "engine/input/map_camera.h"

#include "engine/core/frame_time.h"

namespace engine {
namespace {

// Speeds are world units a second.
constexpr float kFastestFling = 50;
constexpr float kRestingSpeed = 0.05f;
constexpr float kCatchingSpeed = 3;
constexpr float kSpringRate = 14;
constexpr float kNearEnough = 1e-3f;

// One axis of the boundaries.
struct Range {
  float min;
  float max;

  float Clamp(float value) const { return std::max(min, std::min(value, max)); }
  float Excess(float value) const { return value - Clamp(value); }
};

// Where a pull of `step` takes `value`, on a rubber band that never stretches by `give`.
float Pull(float value, float step, Range range, float give) {
  const float stretch = range.Excess(value);
  // Other code may have left the camera further out than a finger could.
  give = std::max({give, std::abs(stretch) * 1.01f, kNearEnough});
  const float pulled = range.Clamp(value) + stretch * give / (give - std::abs(stretch)) + step;
  const float excess = range.Excess(pulled);
  return range.Clamp(pulled) + excess * give / (give + std::abs(excess));
}

// Where `value` has drifted after `seconds`: slowed by friction inside the range, and drawn back by a
// critically damped spring outside it. Both are solved exactly, so the frame rate does not change the feel.
float Drift(float value, float& speed, Range range, float friction, float seconds) {
  const float stretch = range.Excess(value);
  if (std::abs(stretch) <= kNearEnough) {
    if (std::abs(speed) < kRestingSpeed) speed = 0;
    const float kept = std::exp(-friction * seconds);
    value += speed * (1 - kept) / friction;
    speed *= kept;
    return value;
  }
  const float kept = std::exp(-kSpringRate * seconds);
  const float push = (speed + kSpringRate * stretch) * seconds;
  speed = (speed - kSpringRate * push) * kept;
  return range.Clamp(value) + (stretch + push) * kept;
}

}  // namespace

void MapCamera::Describe(Type<MapCamera>& type) {
  type.Field("boundaryMin", &MapCamera::boundaryMin)
      .Field("boundaryMax", &MapCamera::boundaryMax)
      .Field("overscroll", &MapCamera::overscroll)
      .Field("minHeight", &MapCamera::minHeight)
      .Field("maxHeight", &MapCamera::maxHeight)
      .Field("groundHeight", &MapCamera::groundHeight)
      .Field("friction", &MapCamera::friction);
}

void MapCamera::Validate() const {
  if (!GetComponent<Camera>() || !GetComponent<TouchGestures>()) {
    throw std::runtime_error("a map camera needs a Camera and TouchGestures on its object");
  }
  if (boundaryMin.x > boundaryMax.x || boundaryMin.y > boundaryMax.y || minHeight > maxHeight) {
    throw std::runtime_error("a minimum lies above its maximum");
  }
  if (friction <= 0) throw std::runtime_error("`friction` must be above 0");
}

void MapCamera::OnCreate() {
  MapCamera::Validate();
  camera_ = GetComponent<Camera>();
  gestures_ = GetComponent<TouchGestures>();
  gestures_->pressed.Add(this, [this] { Catch(); });
  gestures_->panned.Add(this, [this](Vec2 from, Vec2 to) { Pan(from, to); });
  gestures_->pinched.Add(this, [this](Vec2 about, float factor) { Zoom(about, factor); });
  gestures_->released.Add(this, [this](Vec2 velocity) { Fling(velocity); });
}

void MapCamera::OnFrame(float) {
  if (!gestures_ || IsFrozen() || (gestures_->touching() && !gestures_->claimed())) return Stop();
  // Real time, since a battle at double speed must not hurry the camera; a stall must not throw it far.
  const float seconds = std::min(frameTime().unscaledDelta, 0.05f);
  const Vec2 focus = FocusFrom(transform().position());
  Vec2 drifted;
  for (int axis = 0; axis < 2; ++axis) {
    drifted[axis] =
        Drift(focus[axis], velocity_[axis], {boundaryMin[axis], boundaryMax[axis]}, friction, seconds);
  }
  Shift(drifted - focus);
}

Vec3 MapCamera::GroundAt(Vec2 screenPoint) const {
  const Ray ray = camera_->ScreenRay(screenPoint);
  return ray.HitPlane(kUp * groundHeight).value_or(Vec3(ray.origin.x, groundHeight, ray.origin.z));
}

Vec3 MapCamera::ClampToBoundaries(const Vec3& position) const {
  const Vec2 focus = FocusFrom(position);
  const Vec2 back = glm::max(boundaryMin, glm::min(focus, boundaryMax)) - focus;
  return position + RigRotation() * Vec3(back.x, 0, back.y);
}

Quat MapCamera::RigRotation() const {
  const Ref<Object> rig = object().parent();
  return rig ? rig->transform().rotation() : Quat(1, 0, 0, 0);
}

Vec2 MapCamera::OnRig(const Vec3& worldVector) const {
  const Vec3 local = glm::conjugate(RigRotation()) * worldVector;
  return {local.x, local.z};
}

Vec2 MapCamera::FocusFrom(const Vec3& position) const {
  const Ref<Object> rig = object().parent();
  const Vec3 seen = Ray{position, transform().forward()}.HitPlane(kUp * groundHeight).value_or(position);
  return OnRig(rig ? seen - rig->transform().position() : seen);
}

void MapCamera::Shift(Vec2 step) {
  transform().SetLocalPosition(transform().localPosition() + Vec3(step.x, 0, step.y));
}

void MapCamera::Catch() {
  // A finger that stops the moving map did not aim at what happens to be under it.
  if (Length(velocity_) > kCatchingSpeed) gestures_->ForbidTap();
  Stop();
}

void MapCamera::Pan(Vec2 from, Vec2 to) {
  if (!Obeys()) return;
  const Vec2 focus = FocusFrom(transform().position());
  const Vec2 step = -OnRig(DragVector(from, to));
  Vec2 pulled;
  for (int axis = 0; axis < 2; ++axis) {
    pulled[axis] = Pull(focus[axis], step[axis], {boundaryMin[axis], boundaryMax[axis]}, overscroll);
  }
  Shift(pulled - focus);
}

void MapCamera::Zoom(Vec2 about, float factor) {
  const Vec3 view = transform().localRotation() * kForward;
  if (!Obeys() || view.y >= 0) return;
  const Vec3 held = GroundAt(about);
  const Vec3 local = transform().localPosition();
  const float altitude = transform().position().y - groundHeight;
  // A height beyond the limits, set by other code, is left gradually.
  const float height = std::clamp(local.y + altitude / factor - altitude, std::min(minHeight, local.y),
                                  std::max(maxHeight, local.y));
  if (height == local.y) return;
  const Vec3 along = local + view * ((height - local.y) / view.y);
  transform().SetLocalPosition({along.x, height, along.z});
  Pan(Vec2(camera_->WorldToScreen(held)), about);
}

void MapCamera::Fling(Vec2 screenVelocity) {
  if (!Obeys() || screenVelocity == Vec2(0)) return;
  constexpr float kMoment = 0.01f;
  const Vec2 finger = gestures_->position();
  const Vec2 velocity = -OnRig(DragVector(finger, finger + screenVelocity * kMoment)) / kMoment;
  velocity_ = MoveTowards(Vec2(0), velocity, kFastestFling);
  // Where the rubber band has taken the pull, the camera was hardly moving.
  const Vec2 focus = FocusFrom(transform().position());
  for (int axis = 0; axis < 2; ++axis) {
    if (Range{boundaryMin[axis], boundaryMax[axis]}.Excess(focus[axis]) * velocity_[axis] > 0)
      velocity_[axis] = 0;
  }
}

}  // namespace engine
