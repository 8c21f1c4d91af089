// A curved path in space, for things that fly.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Curve {
 public:
  // The cubic Bézier curve that leaves `start` towards `first` and reaches `end` from `second`.
  static Curve Bezier(const Vec3& start, const Vec3& first, const Vec3& second, const Vec3& end);
  // A smooth curve through all the points, with equal time for each leg. Throws for fewer than two.
  static Curve Through(const std::vector<Vec3>& points);

  // The start at 0 and the end at 1. Beyond them it runs on, so that an ease may overshoot.
  Vec3 At(float t) const;

 private:
  Curve() = default;

  std::vector<Vec3> controls_;  // of cubic pieces that share their ends
};

}  // namespace engine
