// The primitives that models are assembled from, each as plain triangles round its own origin.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Corner {
  Vec3 position{0};
  Vec3 normal{0};
  Vec2 uv{0};
};
using Triangle = std::array<Corner, 3>;
using Shape = std::vector<Triangle>;

// Points out of the side from which the corners run clockwise; zero for a triangle without area.
Vec3 FaceNormal(const Triangle& triangle);
// Adds the triangle wound to face the way its normals point, unless it has no area.
void AddTriangle(Shape& shape, const Corner& a, const Corner& b, const Corner& c);
void AddQuad(Shape& shape, const Corner& a, const Corner& b, const Corner& c, const Corner& d);
Bounds BoundsOf(const Shape& shape);

// These stand on the origin. A bevel keeps the normals of the faces beside it, so it shades as if round.
Shape BoxShape(const Vec3& size, float bevel);
Shape CylinderShape(float radius, float topRadius, float height, float bevel, int sides);
// The centres of its ends are the origin and (0, length, 0).
Shape CapsuleShape(float radius, float topRadius, float length, int sides);

// These are centred on the origin. An arc of less than 360 degrees is centred on +z.
Shape SphereShape(float radius, int sides, int rings);
Shape TorusShape(float radius, float tubeRadius, float arc, int sides, int rings);
// `profile` holds (radius, height) pairs; gentle bends in it are shaded smoothly.
Shape LatheShape(std::vector<Vec2> profile, float arc, int sides);
// Faces +z; uv runs from the bottom left corner as seen from there.
Shape QuadShape(const Vec2& size);

// Scales the cross-section along `axis`, from `low` at the shape's one end to `high` at the other.
void Taper(Shape& shape, int axis, float low, float high);
// Moves each corner by a fixed, random-looking step of up to `amount` along each axis.
void Roughen(Shape& shape, float amount, int seed);

// The normal at one end of an edge: shared with the neighbouring edge, unless they meet in a crease.
Vec2 NormalAtJoint(const Vec2& own, const Vec2& neighbour);
// Of an edge of an outline that runs anticlockwise.
inline Vec2 EdgeNormal(const Vec2& from, const Vec2& to) {
  return Normalized(Vec2(to.y - from.y, from.x - to.x));
}

}  // namespace engine
