// The shapes behind colliders, in world space, and the measurements taken of them.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/model/model.h"

namespace engine {

bool Overlap(const Bounds& a, const Bounds& b);
// Whether the ray touches the box, or starts in it, within `length`.
bool Crosses(const Ray& ray, const Bounds& bounds, float length);

// A box when it has no radius. Otherwise everything within `radius` of a line along its y axis: a capsule,
// or a sphere when the line is a point.
struct Solid {
  Vec3 center{0};
  Mat3 axes{1};
  Vec3 half{0};
  float radius = 0;

  Bounds bounds() const;
  // Half its width where it is thinnest.
  float thickness() const { return std::min({half.x, half.y, half.z}) + radius; }
  Vec3 ClosestPoint(const Vec3& point) const;
  // The distance along the ray; none when it misses or starts inside.
  std::optional<float> Raycast(const Ray& ray) const;
};

bool Overlap(const Solid& a, const Solid& b);

// The triangles of a mesh in a tree of boxes. The tree halves them in their given order, which keeps
// neighbours together because a model is written primitive by primitive.
class TriangleTree {
 public:
  void Build(const Mesh& mesh, const Mat4& toWorld);
  // None without triangles.
  std::optional<Vec3> ClosestPoint(const Vec3& point) const;
  // Meets triangles from either side.
  std::optional<float> Raycast(const Ray& ray) const;

 private:
  using Triangle = std::array<Vec3, 3>;
  struct Branch;

  Bounds Enclose(const Branch& branch);
  template <class Enter, class Visit>
  void Walk(const Branch& branch, const Enter& enter, const Visit& visit) const;

  std::vector<Triangle> triangles_;
  std::vector<Bounds> boxes_;
};

}  // namespace engine
