// Vectors, rotations and the few shapes that everything else is measured with.
//
// Space is left-handed: x right, y up, z forward. Angles are degrees; Euler angles turn about z, then x,
// then y. Screen points are pixels from the bottom left corner.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <optional>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Rounds halves to the even neighbour and stops at the ends of the int range.
int RoundToInt(float value);

template <class V>
V LerpUnclamped(const V& from, const V& to, float t) {
  return from + (to - from) * t;
}
template <class V>
V Lerp(const V& from, const V& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

template <class V>
float Length(const V& v) {
  return glm::length(v);
}
template <class V>
float Distance(const V& a, const V& b) {
  return glm::length(a - b);
}
template <class V>
float Dot(const V& a, const V& b) {
  return glm::dot(a, b);
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

// The zero vector stays zero.
template <class V>
V Normalized(const V& v) {
  const float length = Length(v);
  return length > 1e-6f ? v / length : V(0);
}
template <class V>
V MoveTowards(const V& from, const V& to, float maxStep) {
  const float distance = Distance(from, to);
  return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Quat Euler(const Vec3& degrees);
// Each angle in 0..360.
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Turns +z to `forward`; a zero direction gives no turn.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Takes the shorter way round.
Quat Slerp(const Quat& from, const Quat& to, float t);
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) { return Vec3(matrix * Vec4(point, 1)); }

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  // Clockwise from the bottom left.
  std::array<Vec2, 4> corners() const { return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}; }
  // The rectangle round this one after it has been moved by `matrix`, seen along z.
  Rect Transformed(const Mat4& matrix) const;
  bool operator==(const Rect&) const = default;
};

// An axis-aligned box; a new one holds nothing.
struct Bounds {
  Vec3 min{kInfinity};
  Vec3 max{-kInfinity};

  Vec3 size() const { return max - min; }
  Vec3 center() const { return (min + max) * 0.5f; }
  bool empty() const { return max.x < min.x; }
  void Include(const Vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Include(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }
  // The box round this one after it has been moved by `matrix`.
  Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // of length 1

  Vec3 At(float distance) const { return origin + direction * distance; }
  // Where the ray meets the plane through `point`; none when it runs along it or away from it.
  std::optional<Vec3> HitPlane(const Vec3& point, const Vec3& normal = kUp) const;
};

}  // namespace engine
