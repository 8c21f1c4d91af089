/*
 * Measures hits, overlaps and nearest points for solids and triangle meshes. A solid is a core box
 * given by `half`, thickened by `radius`, so the rounded shapes are measured from their core and
 * the radius is added afterwards. The local-space steps need `axes` to be orthonormal, since they
 * use its transpose as its inverse. TriangleTree is filled by Build, and both of its queries go
 * through Walk, which skips a branch when its box cannot improve on the best result so far.
 */
#include "engine/physics/geometry.h"

namespace engine {
namespace {

// Slack in world units, so that shapes whose faces just meet count as overlapping despite
// rounding.
constexpr float kTiny = 1e-5f;

struct Stretch {
  float enter = -kInfinity;
  float leave = kInfinity;
};

// The part of an endless line that lies in a box.
std::optional<Stretch> Clip(const Ray& ray, const Vec3& min, const Vec3& max) {
  Stretch inside;
  for (int axis = 0; axis < 3; ++axis) {
    // Along this axis the line hardly moves, so the division is avoided: the origin lies between
    // the two planes for good, or the line misses.
    if (std::abs(ray.direction[axis]) < 1e-9f) {
      if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis]) return std::nullopt;
      continue;
    }
    const float a = (min[axis] - ray.origin[axis]) / ray.direction[axis];
    const float b = (max[axis] - ray.origin[axis]) / ray.direction[axis];
    // From x = -5 in direction 1, a box from -1 to 1 gives 4 to 6. If another axis gives 7 to 9,
    // enter becomes 7 and leave stays 6, which is a miss. Min and max sort the two planes for a
    // negative direction.
    inside = {std::max(inside.enter, std::min(a, b)), std::min(inside.leave, std::max(a, b))};
  }
  return inside.enter <= inside.leave ? std::optional(inside) : std::nullopt;
}

// Where an endless line first comes within `radius` of the origin. Measured from its nearest approach,
// which stays exact for a small ball under a distant camera.
std::optional<float> EnterBall(const Vec3& origin, const Vec3& direction, float radius) {
  const float pace = Dot(direction, direction);
  // A ray along a capsule's axis has no sideways direction left once flattened, and its end balls
  // must decide the hit.
  if (pace < 1e-12f) return std::nullopt;
  const float nearest = -Dot(origin, direction) / pace;
  const Vec3 miss = origin + direction * nearest;
  const float depth = radius * radius - Dot(miss, miss);
  if (depth < 0) return std::nullopt;
  return nearest - std::sqrt(depth / pace);
}

// The nearest point of the solid without its radius.
Vec3 ClosestOfCore(const Solid& solid, const Vec3& point) {
  const Vec3 local = (point - solid.center) * solid.axes;
  const Vec3 held = glm::clamp(local, -solid.half, solid.half);
  // A point inside is returned untouched, so its distance is exactly 0 and not the rounding error
  // of a trip through local space.
  return held == local ? point : solid.center + solid.axes * held;
}

bool BoxesOverlap(const Solid& a, const Solid& b) {
  const auto separates = [&](const Vec3& axis) {
    const float reach = Dot(glm::abs(axis * a.axes), a.half) + Dot(glm::abs(axis * b.axes), b.half);
    return std::abs(Dot(b.center - a.center, axis)) > reach + kTiny;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(a.axes[i]) || separates(b.axes[i])) return false;
    for (int j = 0; j < 3; ++j) {
      // Parallel edges give a zero axis. Both sides of the comparison then vanish but for the
      // slack, so it separates nothing.
      if (separates(Cross(a.axes[i], b.axes[j]))) return false;
    }
  }
  return true;
}

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& point) {
  const float lengthSquared = Dot(b - a, b - a);
  return lengthSquared > 0 ? Lerp(a, b, Dot(point - a, b - a) / lengthSquared) : a;
}

Vec3 ClosestOnTriangle(const std::array<Vec3, 3>& corners, const Vec3& point) {
  const Vec3 normal = Normalized(Cross(corners[1] - corners[0], corners[2] - corners[0]));
  bool overFace = normal != Vec3(0);
  Vec3 best = corners[0];
  for (int i = 0; i < 3; ++i) {
    const Vec3& from = corners[i];
    const Vec3& to = corners[(i + 1) % 3];
    // The normal comes from the same winding as the edges, so the sign means "inside" for either
    // order of corners. With a zero normal the edges alone decide.
    overFace = overFace && Dot(Cross(to - from, point - from), normal) >= 0;
    const Vec3 onEdge = ClosestOnSegment(from, to, point);
    if (Distance(onEdge, point) < Distance(best, point)) best = onEdge;
  }
  return overFace ? point - normal * Dot(point - corners[0], normal) : best;
}

std::optional<float> HitTriangle(const std::array<Vec3, 3>& corners, const Ray& ray) {
  const Vec3 side1 = corners[1] - corners[0];
  const Vec3 side2 = corners[2] - corners[0];
  const Vec3 across = Cross(ray.direction, side2);
  const float facing = Dot(side1, across);
  // Close to 0 when the ray runs parallel to the face or the triangle has no area. The sign is not
  // tested, so both faces can be hit.
  if (std::abs(facing) < 1e-10f) return std::nullopt;
  const Vec3 offset = ray.origin - corners[0];
  const Vec3 lifted = Cross(offset, side1);
  const float u = Dot(offset, across) / facing;
  const float v = Dot(ray.direction, lifted) / facing;
  const float distance = Dot(side2, lifted) / facing;
  // The slack closes the seams between triangles.
  constexpr float kSlack = 1e-4f;
  if (u < -kSlack || v < -kSlack || u + v > 1 + kSlack || distance < 0) return std::nullopt;
  return distance;
}

}  // namespace

bool Overlap(const Bounds& a, const Bounds& b) {
  return glm::all(glm::lessThanEqual(a.min, b.max + kTiny)) &&
         glm::all(glm::lessThanEqual(b.min, a.max + kTiny));
}

bool Crosses(const Ray& ray, const Bounds& bounds, float length) {
  if (bounds.empty()) return false;
  const auto inside = Clip(ray, bounds.min - 1e-3f, bounds.max + 1e-3f);
  // For a length of 10, a stretch of -2 to 3 passes because the ray starts inside; -5 to -1 lies
  // behind it and 12 to 14 too far away.
  return inside && inside->leave >= 0 && inside->enter <= length;
}

Bounds Solid::bounds() const {
  const Vec3 reach =
      glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z + radius;
  return {center - reach, center + reach};
}

Vec3 Solid::ClosestPoint(const Vec3& point) const {
  const Vec3 core = ClosestOfCore(*this, point);
  return radius > 0 ? MoveTowards(core, point, radius) : core;
}

std::optional<float> Solid::Raycast(const Ray& ray) const {
  const Ray local{(ray.origin - center) * axes, ray.direction * axes};
  float first = kInfinity;
  if (radius > 0) {
    const Vec3 level(1, 0, 1);
    const auto side = EnterBall(local.origin * level, local.direction * level, radius);
    // The side is a cylinder without ends, so a hit counts only between the centres of the end
    // balls. With `half.y` 1, a level ray at y = 1.2 is left to the upper ball.
    if (side && std::abs(local.At(*side).y) <= half.y) first = *side;
    for (const Vec3& end : {half, -half}) {
      first = std::min(first, EnterBall(local.origin - end, local.direction, radius).value_or(kInfinity));
    }
  } else if (const auto inside = Clip(local, -half, half)) {
    first = inside->enter;
  }
  // The sign is judged only after taking the minimum. From the middle of a capsule with `half.y` 1
  // and radius 0.5, straight up, the upper ball is entered at 0.5 but the lower at -1.5, so the
  // result is none.
  return first >= 0 && first < kInfinity ? std::optional(first) : std::nullopt;
}

bool Overlap(const Solid& a, const Solid& b) {
  // Swapped so that `a` is the rounded one; the second call cannot swap back, as its first radius
  // is not 0.
  if (a.radius == 0) return b.radius == 0 ? BoxesOverlap(a, b) : Overlap(b, a);
  const auto gapAt = [&](float along) {
    const Vec3 point = a.center + a.axes[1] * along;
    return Distance(point, ClosestOfCore(b, point));
  };
  // The distance to a convex body has a single dip along a line.
  float low = -a.half.y;
  float high = a.half.y;
  // Each round drops the outer third on the side with the larger gap. For `half.y` 1 the range of
  // 2 shrinks below 0.001 after 19 rounds. A sphere whose line is a point skips the loop and is
  // measured at its centre.
  for (int i = 0; i < 32 && high - low > 1e-3f; ++i) {
    const float third = (high - low) / 3;
    if (gapAt(low + third) < gapAt(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return gapAt((low + high) / 2) <= a.radius + b.radius;
}

// A range of triangles and the number of its box. No links are stored: Enclose and Walk derive the
// same branches from the triangle count, so both depend on these rules. 17 triangles split into a
// leaf of 8 in box 1 and 9 more in box 2, whose halves use boxes 5 and 6; 3 and 4 stay unused.
struct TriangleTree::Branch {
  std::size_t box;
  std::size_t begin;
  std::size_t end;

  bool isLeaf() const { return end - begin <= 8; }
  Branch lower() const { return {box * 2 + 1, begin, (begin + end) / 2}; }
  Branch upper() const { return {box * 2 + 2, (begin + end) / 2, end}; }
};

void TriangleTree::Build(const Mesh& mesh, const Mat4& toWorld) {
  triangles_.resize(mesh.indices.size() / 3);
  for (std::size_t i = 0; i < triangles_.size() * 3; ++i) {
    triangles_[i / 3][i % 3] = TransformPoint(toWorld, mesh.vertices[mesh.indices[i]].position);
  }
  // Boxes of an earlier, larger mesh may remain in the list, but each box that Walk can reach is
  // written anew here.
  Enclose({0, 0, triangles_.size()});
}

Bounds TriangleTree::Enclose(const Branch& branch) {
  Bounds box;
  if (branch.isLeaf()) {
    for (std::size_t i = branch.begin; i < branch.end; ++i) {
      for (const Vec3& corner : triangles_[i]) box.Include(corner);
    }
  } else {
    box = Enclose(branch.lower());
    box.Include(Enclose(branch.upper()));
  }
  if (boxes_.size() <= branch.box) boxes_.resize(branch.box + 1);
  return boxes_[branch.box] = box;
}

template <class Enter, class Visit>
void TriangleTree::Walk(const Branch& branch, const Enter& enter, const Visit& visit) const {
  // The test for an empty range comes first, because a tree that was never built has no box to
  // read.
  if (branch.begin == branch.end || !enter(boxes_[branch.box])) return;
  if (branch.isLeaf()) {
    for (std::size_t i = branch.begin; i < branch.end; ++i) visit(triangles_[i]);
  } else {
    Walk(branch.lower(), enter, visit);
    // The visits to the lower half may have tightened the limit that `enter` tests, so this half
    // is often skipped.
    Walk(branch.upper(), enter, visit);
  }
}

std::optional<Vec3> TriangleTree::ClosestPoint(const Vec3& point) const {
  std::optional<Vec3> best;
  float least = kInfinity;
  Walk(
      {0, 0, triangles_.size()},
      [&](const Bounds& box) { return Distance(point, glm::clamp(point, box.min, box.max)) < least; },
      [&](const Triangle& triangle) {
        // The distance to a box is never more than that to a triangle within it, so once `least`
        // is 2, a box 3 away can be passed over.
        const Vec3 candidate = ClosestOnTriangle(triangle, point);
        if (Distance(candidate, point) >= least) return;
        least = Distance(candidate, point);
        best = candidate;
      });
  return best;
}

std::optional<float> TriangleTree::Raycast(const Ray& ray) const {
  float first = kInfinity;
  Walk(
      {0, 0, triangles_.size()}, [&](const Bounds& box) { return Crosses(ray, box, first); },
      [&](const Triangle& triangle) { first = std::min(first, HitTriangle(triangle, ray).value_or(first)); });
  return first < kInfinity ? std::optional(first) : std::nullopt;
}

}  // namespace engine
