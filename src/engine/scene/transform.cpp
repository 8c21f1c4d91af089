/*
 * Works out world poses and rectangles from local values, on demand. A setter that changes a value
 * marks the transform and all below it stale through Invalidate; the next reader of the matrix,
 * size or revision runs Refresh, which first brings the parent up to date. World rotation and
 * scale are not kept but multiplied up the chain at each call.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

namespace engine {

const Transform* Transform::parent() const { return owner_.holder_ ? &owner_.holder_->transform() : nullptr; }

Quat Transform::rotation() const {
  return parent() ? parent()->rotation() * values_.rotation : values_.rotation;
}

Vec3 Transform::worldScale() const {
  return parent() ? parent()->worldScale() * values_.scale : values_.scale;
}

void Transform::SetPosition(const Vec3& position) {
  if (!parent()) return SetLocalPosition(position);
  // Below a parent of scale zero every local position is the same point, so the present one stays.
  if (const auto toParent = parent()->worldToLocal())
    SetLocalPosition(engine::TransformPoint(*toParent, position));
}

void Transform::SetRotation(const Quat& rotation) {
  SetLocalRotation(parent() ? glm::conjugate(parent()->rotation()) * rotation : rotation);
}

void Transform::LookAt(const Vec3& point) {
  const Vec3 direction = Normalized(point - position());
  if (direction != Vec3(0)) SetRotation(LookRotation(direction));
}

std::optional<Mat4> Transform::worldToLocal() const {
  Mat3 axes(localToWorld());
  // A scale of zero along z leaves a plane, which is all that flat things need.
  if (axes[2] == Vec3(0)) axes[2] = Cross(Normalized(axes[0]), Normalized(axes[1]));
  // The determinant is the product of the scales when nothing is sheared: a uniform scale of 0.001
  // gives 1e-9 and is still inverted.
  if (std::abs(glm::determinant(axes)) < 1e-24f) return std::nullopt;
  const Mat3 back = glm::inverse(axes);
  Mat4 matrix(back);
  matrix[3] = Vec4(-(back * position()), 1);
  return matrix;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const auto toLocal = worldToLocal();
  return toLocal ? engine::TransformPoint(*toLocal, world) : Vec3(0);
}

void Transform::SetAnchors(const Vec2& min, const Vec2& max) {
  Set(values_.anchorMin, min);
  Set(values_.anchorMax, max);
}

void Transform::SetOffsets(const Vec2& min, const Vec2& max) {
  // The size must be set first, because the next line reads it. Offsets (10, 40) and (-30, -20)
  // give a size delta of (-40, -60) and, with a centred pivot, the position (-10, 10).
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + sizeDelta() * pivot());
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
  values_ = other.values_;
  Invalidate();
}

Vec2 Transform::AnchorPoint() const {
  if (!parent()) return Vec2(0);
  // Measured from the parent's pivot. In a centred parent of 200 by 100, anchors at (1, 0.5) give
  // (100, 0).
  return parent()->size() * (anchorMin() + (anchorMax() - anchorMin()) * pivot() - parent()->pivot());
}

Vec2 Transform::AnchorSpan() const {
  return parent() ? parent()->size() * (anchorMax() - anchorMin()) : Vec2(0);
}

void Transform::Invalidate() {
  // Stopping here relies on everything below a stale transform being stale too. Refresh keeps that
  // true, since it never leaves a fresh transform below a stale parent.
  if (stale_) return;
  stale_ = true;
  for (const auto& child : owner_.children()) child->transform().Invalidate();
}

void Transform::Refresh() const {
  world_ = Compose(localPosition(), values_.rotation, values_.scale);
  if (parent()) world_ = parent()->localToWorld() * world_;
  size_ = AnchorSpan() + sizeDelta();
  ++revision_;
  stale_ = false;
}

}  // namespace engine
