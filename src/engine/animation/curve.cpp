/*
 * Builds paths from cubic Bézier pieces and evaluates them. The control points lie in one list
 * where neighbouring pieces share an end, so n pieces take 3n + 1 points.
 */
#include "engine/animation/curve.h"

#include <stdexcept>

namespace engine {

Curve Curve::Bezier(const Vec3& start, const Vec3& first, const Vec3& second, const Vec3& end) {
  Curve curve;
  curve.controls_ = {start, first, second, end};
  return curve;
}

Curve Curve::Through(const std::vector<Vec3>& points) {
  if (points.size() < 2) throw std::invalid_argument("a curve needs at least two points");
  const int last = static_cast<int>(points.size()) - 1;
  // At each point the curve runs parallel to the line between that point's neighbours.
  const auto handle = [&](int i) {
    return (points[std::min(i + 1, last)] - points[std::max(i - 1, 0)]) / 6.0f;
  };
  Curve curve;
  curve.controls_ = {points[0]};
  for (int i = 1; i <= last; ++i) {
    curve.controls_.insert(curve.controls_.end(),
                           {points[i - 1] + handle(i - 1), points[i] - handle(i), points[i]});
  }
  return curve;
}

Vec3 Curve::At(float t) const {
  const auto pieces = static_cast<float>(controls_.size() - 1) / 3;
  // With 7 controls there are 2 pieces: t = 0.75 gives piece 1 and u = 0.5. The clamp keeps t = 1
  // in the last piece with u = 1, and lets u leave the range 0 to 1 beyond the ends.
  const float piece = std::clamp(std::floor(t * pieces), 0.0f, pieces - 1);
  const Vec3* p = &controls_[static_cast<std::size_t>(piece) * 3];
  const float u = t * pieces - piece;
  const float v = 1 - u;
  return v * v * v * p[0] + 3 * v * v * u * p[1] + 3 * v * u * u * p[2] + u * u * u * p[3];
}

}  // namespace engine
