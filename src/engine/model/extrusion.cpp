/*
 * Builds a solid from a flat outline, centred on z = 0. ExtrudedShape tidies the outline, turns it
 * anticlockwise, cuts it into triangles and lets Extruder add two faces and the rim between them.
 * The order matters, because the triangles are indices into the tidied outline and the clipping
 * takes an anticlockwise bend for a convex corner. An outline that cannot be filled gives an empty
 * shape.
 */
#include "engine/model/extrusion.h"

#include <numeric>

namespace engine {
namespace {

using Indices = std::array<std::size_t, 3>;

// Positive when the way from a over b to c bends anticlockwise.
float Bend(const Vec2& a, const Vec2& b, const Vec2& c) {
  // This is twice the signed area of the triangle: (0,0), (1,0), (1,1) gives 1, and the reverse
  // order gives -1.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool CrossesItself(const Outline& outline) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    for (std::size_t j = i + 2; j < outline.size(); ++j) {
      const Vec2 a = outline[i], b = outline[i + 1], c = outline[j], d = outline[(j + 1) % outline.size()];
      // Two edges cross when each has its ends on opposite sides of the other. Edges that merely
      // touch give a product of about zero and do not count, which also clears the first and last
      // edges, as they share a corner.
      if (Bend(a, b, c) * Bend(a, b, d) < -1e-12f && Bend(c, d, a) * Bend(c, d, b) < -1e-12f) return true;
    }
  }
  return false;
}

// Clips off one corner after another. Empty when none can be clipped.
std::vector<Indices> Triangulate(const Outline& outline) {
  constexpr float kFlat = 1e-9f;
  std::vector<std::size_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<Indices> triangles;
  for (std::size_t at = 0, misses = 0; left.size() > 2; at = (at + 1) % left.size()) {
    const Indices ear{left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]};
    const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
    const auto inside = [&](std::size_t i) {
      const Vec2 p = outline[i];
      // Points at the same place as a corner of the ear are passed over, or its own corners would
      // block it. Other points block it even when they lie on its edge.
      return p != a && p != b && p != c && std::min({Bend(a, b, p), Bend(b, c, p), Bend(c, a, p)}) >= -kFlat;
    };
    if (Bend(a, b, c) > kFlat && std::ranges::none_of(left, inside)) {
      triangles.push_back(ear);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
      misses = 0;
    } else if (++misses > left.size()) {
      return {};
    }
  }
  return triangles;
}

class Extruder {
 public:
  explicit Extruder(const Extrusion& extrusion)
      : outline_(extrusion.outline), half_(extrusion.depth / 2), bevel_(extrusion.bevel) {
    for (const Vec2& point : outline_) extent_.Include(Vec3(point, 0));
  }

  void AddFlatFace(Shape& shape, const std::vector<Indices>& triangles, float side) const {
    for (const auto& [a, b, c] : triangles)
      AddTriangle(shape, OnFace(a, side), OnFace(b, side), OnFace(c, side));
  }

  void AddPeakedFace(Shape& shape, float peak, float side) const {
    for (std::size_t i = 0; i < outline_.size(); ++i) {
      Triangle facet{OnFace(i, side), OnFace(After(i), side), At(Vec2(0), (half_ + peak) * side, Vec3(0))};
      // Mirroring the facet in z reverses its winding, and `side` turns the normal back to match.
      // The shared normal keeps each facet flat.
      const Vec3 normal = FaceNormal(facet) * side;
      for (Corner& corner : facet) corner.normal = normal;
      AddTriangle(shape, facet[0], facet[1], facet[2]);
    }
  }

  void AddRim(Shape& shape) const {
    for (std::size_t i = 0; i < outline_.size(); ++i) {
      const std::size_t next = After(i);
      const Vec3 startNormal(NormalAtJoint(Normal(i), Normal(Before(i))), 0);
      const Vec3 endNormal(NormalAtJoint(Normal(i), Normal(next)), 0);
      // The upright wall stops short of the faces by the bevel. A depth of 1 with a bevel of 0.1
      // puts it between z = -0.4 and 0.4, and the slanted quads below go on to the faces at -0.5
      // and 0.5.
      const auto start = [&](float side) { return At(outline_[i], (half_ - bevel_) * side, startNormal); };
      const auto end = [&](float side) { return At(outline_[next], (half_ - bevel_) * side, endNormal); };
      AddQuad(shape, start(-1), end(-1), end(1), start(1));
      for (const float side : {-1.0f, 1.0f})
        AddQuad(shape, start(side), end(side), OnFace(next, side), OnFace(i, side));
    }
  }

 private:
  std::size_t After(std::size_t i) const { return (i + 1) % outline_.size(); }
  std::size_t Before(std::size_t i) const { return (i + outline_.size() - 1) % outline_.size(); }
  Vec2 Normal(std::size_t edge) const { return EdgeNormal(outline_[edge], outline_[After(edge)]); }

  Corner At(const Vec2& point, float z, const Vec3& normal) const {
    // u runs against x, so the largest x has u = 0; v is 0 at the lowest point.
    const Vec2 uv = Vec2(extent_.max.x - point.x, point.y - extent_.min.y) / Vec2(extent_.size());
    return {Vec3(point, z), normal, uv};
  }

  Corner OnFace(std::size_t i, float side) const {
    const Vec2 outwards = Normalized(Normal(Before(i)) + Normal(i));
    // The limit keeps the bevel of a needle point from reaching across the face.
    const float reach = bevel_ / std::max(Dot(outwards, Normal(i)), 0.35f);
    return At(outline_[i] - outwards * reach, half_ * side, kForward * side);
  }

  // Refers to the outline of the Extrusion given to the constructor, which must outlive this
  // object.
  const Outline& outline_;
  float half_;
  float bevel_;
  Bounds extent_;
};

}  // namespace

Outline StarOutline(int points, float radius, float innerRadius) {
  Outline outline;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = kPi * i / points;
    // Sine for x and cosine for y put the first tip straight up and go round clockwise. Five
    // points give ten corners, 36 degrees apart.
    outline.push_back(Vec2(std::sin(angle), std::cos(angle)) * (i % 2 == 0 ? radius : innerRadius));
  }
  return outline;
}

Outline ArchOutline(float width, float height) {
  constexpr int kSteps = 4;
  const float radius = width / 2;
  Outline outline{{-radius, 0}, {radius, 0}};
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = kPi * i / kSteps;
    // The arc runs from right to left, closing the outline anticlockwise. Width 2 and height 3
    // make it spring from y = 2 and peak at 3. When the height is half the width, its ends fall on
    // the base corners, and ExtrudedShape removes these doubles.
    outline.emplace_back(std::cos(angle) * radius, height - radius + std::sin(angle) * radius);
  }
  return outline;
}

Shape ExtrudedShape(Extrusion extrusion) {
  Outline& outline = extrusion.outline;
  const auto together = [](const Vec2& a, const Vec2& b) { return Distance(a, b) < 1e-5f; };
  outline.erase(std::unique(outline.begin(), outline.end(), together), outline.end());
  // `unique` compares neighbours in the list only, so the pair that closes the loop is tested
  // here.
  if (outline.size() > 1 && together(outline.front(), outline.back())) outline.pop_back();
  if (outline.size() < 3 || CrossesItself(outline)) return {};

  std::vector<float> wedges;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // Each wedge is twice the signed area between the origin and one edge, so their sum tells
    // which way the outline runs.
    wedges.push_back(Bend(Vec2(0), outline[i], outline[(i + 1) % outline.size()]));
  }
  const float area = std::accumulate(wedges.begin(), wedges.end(), 0.0f);
  if (area < 0) std::ranges::reverse(outline);
  const std::vector<Indices> triangles = Triangulate(outline);
  const bool peaked = extrusion.peak > 0;
  // The tip stands over the origin, so each edge must pass round it in the direction of the whole
  // outline, or facets would fold over each other. Wedges and area both date from before the
  // reversal, so their signs still agree.
  if (triangles.empty() || (peaked && std::ranges::any_of(wedges, [&](float w) { return w * area <= 0; })))
    return {};

  const Extruder extruder(extrusion);
  Shape shape;
  for (const float side : {1.0f, -1.0f}) {
    if (peaked) {
      extruder.AddPeakedFace(shape, extrusion.peak, side);
    } else if (side > 0 || extrusion.depth > 0) {
      extruder.AddFlatFace(shape, triangles, side);
    }
  }
  extruder.AddRim(shape);
  return shape;
}

}  // namespace engine
