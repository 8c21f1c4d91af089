/*
 * Implements the rotations, transforms and intersections declared in the header on top of glm.
 * Angles come in as degrees and are turned into radians only at the glm or trigonometric call.
 * Matrices are column-major: columns 0 to 2 are the moved axes, column 3 the position, and the
 * shapes' Transformed methods rely on that layout.
 */
#include "engine/core/math.h"

namespace engine {

int RoundToInt(float value) {
  // NaN would pass through the clamp, and casting it to int is undefined.
  if (std::isnan(value)) return 0;
  using Limits = std::numeric_limits<int>;
  // Clamped as double because float cannot hold the highest int: it would round up to 2^31 and
  // overflow the cast.
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

// From 350 to 10 the difference is -340, whose remainder is 20.
float DeltaAngle(float from, float to) { return std::remainder(to - from, 360.0f); }

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(Radians(degrees), Normalized(axis)); }

Quat Euler(const Vec3& degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(const Quat& rotation) {
  const Mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  // The cosine of the pitch, never negative, so pitch stays within a quarter turn of level; -30 is
  // returned as 330.
  const float level = std::hypot(axes[2].x, axes[2].z);
  Vec3 angles{std::atan2(-axes[2].y, level), 0, 0};
  if (level > 1e-4f) {
    angles.y = std::atan2(axes[2].x, axes[2].z);
    angles.z = std::atan2(axes[0].y, axes[1].y);
  } else {
    // Looking straight up or down, yaw and roll are one turn.
    angles.y = std::atan2(-axes[0].z, axes[0].x);
  }
  for (int i = 0; i < 3; ++i) {
    const float degrees = Degrees(angles[i]);
    // Rounding noise just below zero must not read as a full turn.
    angles[i] = degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
  }
  return angles;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return Quat(1, 0, 0, 0);
  Vec3 x = Normalized(Cross(up, z));
  // With `up` along z the cross product vanishes, so x becomes the part of kRight at right angles
  // to z, or of kForward when z lies close to kRight.
  if (x == Vec3(0)) x = Normalized(Cross(z, Cross(std::abs(z.x) < 0.9f ? kRight : kForward, z)));
  return glm::quat_cast(Mat3(x, Cross(z, x), z));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const Mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

Rect Rect::Transformed(const Mat4& matrix) const {
  const Vec2 middle(TransformPoint(matrix, Vec3(center(), 0)));
  // Absolute values keep opposite corners from cancelling out: a 2 by 2 square turned by 45
  // degrees gets a half size of about 1.41.
  const Vec2 half = (glm::abs(Vec2(matrix[0]) * size().x) + glm::abs(Vec2(matrix[1]) * size().y)) / 2.0f;
  return {middle - half, middle + half};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // An empty box has infinite corners, and its centre would come out as NaN.
  if (empty()) return *this;
  const Vec3 middle = TransformPoint(matrix, center());
  const Vec3 half = size() * 0.5f;
  const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                     glm::abs(Vec3(matrix[2])) * half.z;
  return {middle - reach, middle + reach};
}

std::optional<Vec3> Ray::HitPlane(const Vec3& point, const Vec3& normal) const {
  const float approach = Dot(direction, normal);
  if (std::abs(approach) < 1e-6f) return std::nullopt;
  const float distance = Dot(point - origin, normal) / approach;
  if (distance < 0) return std::nullopt;
  return At(distance);
}

}  // namespace engine
