/*
 * Builds the primitives as lists of triangles. Round solids are described by a profile, which
 * Revolve sweeps about the y axis; boxes and quads are put together from corners. Their surfaces
 * go through AddTriangle, which settles the winding from the corner normals and drops what has no
 * area, so builders need correct normals but may list corners either way round. Taper and Roughen
 * then change a finished shape in place.
 */
#include "engine/model/shapes.h"

#include <cstdint>

namespace engine {
namespace {

constexpr float kCreaseCosine = 0.64f;  // 50 degrees

// x is the distance from the axis and y the height; the normal lies in the same plane.
struct ProfilePoint {
  Vec2 position;
  Vec2 normal;
};
using Profile = std::vector<ProfilePoint>;

Vec2 Direction(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

// A flat side, not an edge, faces +z, so that doors and windows sit on it.
Vec3 Outwards(float side, float arc, int sides) {
  // An arc is centred on +z: 180 degrees in two sides gives -90, 0 and 90. A full circle is
  // shifted by half a side: four sides start at 45 and end at 315 degrees, with a flat side
  // between those two. The fmod sends the last side back to exactly the first angle, so the seam
  // closes.
  const float degrees =
      arc < 360 ? arc * (side / sides - 0.5f) : (std::fmod(side, sides) + 0.5f) * 360 / sides;
  const Vec2 direction = Direction(degrees);
  return {direction.y, 0, direction.x};
}

Vec3 Turned(const Vec2& point, const Vec3& outwards) { return outwards * point.x + kUp * point.y; }

// Two points in one place make a crease.
Shape Revolve(const Profile& profile, float arc, int sides) {
  // The distance walked along the profile, which spreads v evenly over its length.
  std::vector<float> along{0};
  for (std::size_t i = 1; i < profile.size(); ++i) {
    along.push_back(along.back() + Distance(profile[i - 1].position, profile[i].position));
  }
  const auto corner = [&](std::size_t i, int side) {
    const Vec3 outwards = Outwards(side, arc, sides);
    return Corner{Turned(profile[i].position, outwards), Turned(profile[i].normal, outwards),
                  Vec2(static_cast<float>(side) / sides, along[i] / along.back())};
  };
  Shape shape;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    for (int side = 0; side < sides; ++side) {
      // Between two points in one place this quad has no area and vanishes, while its neighbours
      // keep their different normals. At a pole one edge shrinks to a point, and one triangle is
      // left.
      AddQuad(shape, corner(i - 1, side), corner(i - 1, side + 1), corner(i, side + 1), corner(i, side));
    }
  }
  return shape;
}

// Includes both ends, so it adds steps + 1 points. At 0 degrees the normal points away from the
// axis, at 90 up.
void AddArc(Profile& profile, const Vec2& centre, float radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    Vec2 normal = Direction(from + (to - from) * i / steps);
    if (std::abs(normal.x) < 1e-6f) normal.x = 0;  // so that a pole is one point
    profile.push_back({centre + normal * radius, normal});
  }
}

// Depends only on the rounded position and `bits`, so corners in one place get the same value. The
// remainder runs from 0 to 2000, which makes the result -1 to 1.
float Hash(const Vec3& position, std::uint32_t bits) {
  for (int axis = 0; axis < 3; ++axis) {
    bits = (bits ^ static_cast<std::uint32_t>(RoundToInt(position[axis] * 997))) * 0x9E3779B1u;
    bits ^= bits >> 15;
  }
  return static_cast<float>(bits % 2001) / 1000 - 1;
}

}  // namespace

// Edges are brought to unit length first, so that the cross product of a tiny triangle doesn't
// shrink towards nothing. When the last two corners meet, both edges have nearly the same
// direction and the result would be rounding noise; zero then stands for no area.
Vec3 FaceNormal(const Triangle& triangle) {
  const Vec3 first = Normalized(triangle[1].position - triangle[0].position);
  const Vec3 second = Normalized(triangle[2].position - triangle[0].position);
  const bool pinched = Distance(triangle[1].position, triangle[2].position) < 1e-6f;
  return pinched ? Vec3(0) : Normalized(Cross(first, second));
}

// The corner normals say which way is out. If the face looks the other way, two corners are
// swapped; if the two are square to each other or there is no area, nothing is added.
void AddTriangle(Shape& shape, const Corner& a, const Corner& b, const Corner& c) {
  const float facing = Dot(FaceNormal({a, b, c}), a.normal + b.normal + c.normal);
  if (facing > 0) shape.push_back({a, b, c});
  if (facing < 0) shape.push_back({a, c, b});
}

// The corners must follow one another round the edge, because the quad is split along a to c.
void AddQuad(Shape& shape, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  AddTriangle(shape, a, b, c);
  AddTriangle(shape, a, c, d);
}

Bounds BoundsOf(const Shape& shape) {
  Bounds bounds;
  for (const Triangle& triangle : shape) {
    for (const Corner& corner : triangle) bounds.Include(corner.position);
  }
  return bounds;
}

// A right angle has a cosine of 0 and stays sharp; at 45 degrees it is 0.71, and both sides get
// the same blended normal.
Vec2 NormalAtJoint(const Vec2& own, const Vec2& neighbour) {
  return Dot(own, neighbour) > kCreaseCosine ? Normalized(own + neighbour) : own;
}

Shape BoxShape(const Vec3& size, float bevel) {
  // The corner of the face across `axis` that lies towards the box's corner `signs`.
  const auto corner = [&](int axis, const Vec3& signs) {
    Vec3 normal(0);
    normal[axis] = signs[axis];
    // Pulls the corner in by the bevel on all axes, then pushes it out again along the face's own.
    // With size 2 and bevel 0.1 that is 1 along the normal and 0.9 across it. The last term stands
    // the box on y = 0.
    const Vec3 position = signs * (size / 2.0f - bevel) + normal * bevel + kUp * (size.y / 2);
    const Vec3 share = signs * 0.5f + 0.5f;
    return Corner{position, normal, Vec2(share[axis == 0 ? 2 : 0], share[axis == 1 ? 2 : 1])};
  };
  Shape shape;
  for (int axis = 0; axis < 3; ++axis) {
    const int next = (axis + 1) % 3;
    const auto signs = [&](float own, float second, float third) {
      // Fills all three axes with `third`; the next two lines leave it on the remaining one.
      Vec3 result(third);
      result[axis] = own;
      result[next] = second;
      return result;
    };
    for (const float a : {-1.0f, 1.0f}) {
      AddQuad(shape, corner(axis, signs(a, -1, -1)), corner(axis, signs(a, 1, -1)),
              corner(axis, signs(a, 1, 1)), corner(axis, signs(a, -1, 1)));
      for (const float b : {-1.0f, 1.0f}) {
        // The bevel along the edge between the faces of `axis` and `next`. Three axes with four
        // sign pairs cover the 12 edges, and without a bevel the strips have no area and drop out.
        AddQuad(shape, corner(axis, signs(a, b, -1)), corner(axis, signs(a, b, 1)),
                corner(next, signs(a, b, 1)), corner(next, signs(a, b, -1)));
      }
    }
  }
  // The bits of i pick the signs: 5 gives (1, -1, 1). Each triangle closes the gap where three
  // bevels meet.
  for (int i = 0; i < 8; ++i) {
    const Vec3 signs(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    AddTriangle(shape, corner(0, signs), corner(1, signs), corner(2, signs));
  }
  return shape;
}

Shape CylinderShape(float radius, float topRadius, float height, float bevel, int sides) {
  const Vec2 foot(radius, 0);
  const Vec2 top(topRadius, height);
  const Vec2 slope = Normalized(top - foot);
  const Vec2 side = EdgeNormal(foot, top);
  // Keeps the top ring from crossing the axis. With a top radius of 0 the last three points fall
  // together, and the side ends in a point.
  const float topBevel = std::min(bevel, topRadius);
  const Vec2 up(0, 1);
  return Revolve({{Vec2(0), -up},
                  {foot - Vec2(bevel, 0), -up},
                  {foot + slope * bevel, side},
                  {top - slope * topBevel, side},
                  {top - Vec2(topBevel, 0), up},
                  {Vec2(0, height), up}},
                 360, sides);
}

// `length` lies between the centres of the two caps, so the whole reaches from -radius to length +
// topRadius. The wall is the stretch between the end of one arc and the start of the next.
Shape CapsuleShape(float radius, float topRadius, float length, int sides) {
  const int steps = std::max(2, sides / 4);
  Profile profile;
  AddArc(profile, Vec2(0), radius, -90, 0, steps);
  AddArc(profile, Vec2(0, length), topRadius, 0, 90, steps);
  return Revolve(profile, 360, sides);
}

Shape SphereShape(float radius, int sides, int rings) {
  Profile profile;
  AddArc(profile, Vec2(0), radius, -90, 90, rings);
  return Revolve(profile, 360, sides);
}

Shape TorusShape(float radius, float tubeRadius, float arc, int sides, int rings) {
  Profile profile;
  AddArc(profile, Vec2(radius, 0), tubeRadius, 0, 360, rings);
  // Rounding leaves the end of the circle slightly off its start; copying the point closes the
  // tube.
  profile.back() = profile.front();
  Shape shape = Revolve(profile, arc, sides);
  if (arc >= 360) return shape;
  // A partial ring is open at both ends, so each gets a flat fan of triangles. The cross product
  // points the way the sides advance, which is outwards at the last end and must be reversed at
  // the first.
  for (const int end : {0, sides}) {
    const Vec3 outwards = Outwards(end, arc, sides);
    const Vec3 normal = Cross(kUp, outwards) * (end == 0 ? -1.0f : 1.0f);
    const auto corner = [&](int i) { return Corner{Turned(profile[i].position, outwards), normal}; };
    for (int i = 2; i < rings; ++i) AddTriangle(shape, corner(0), corner(i - 1), corner(i));
  }
  return shape;
}

Shape LatheShape(std::vector<Vec2> profile, float arc, int sides) {
  // Positive when the profile mainly climbs: (1, 0) to (1, 2) gives 4, and the reverse gives -4.
  // Turning a falling profile round lets EdgeNormal work on the same direction either way.
  float area = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    area += (profile[i - 1].x + profile[i].x) * (profile[i].y - profile[i - 1].y);
  }
  if (area < 0) std::ranges::reverse(profile);

  const std::size_t last = profile.size() - 1;
  const auto normal = [&](std::size_t edge) { return EdgeNormal(profile[edge], profile[edge + 1]); };
  Profile points;
  // Each edge adds both its ends, so an inner point appears twice and can carry two normals at a
  // crease. The outermost edges have no neighbour and are compared with themselves. The profile
  // needs at least two points.
  for (std::size_t i = 0; i < last; ++i) {
    points.push_back({profile[i], NormalAtJoint(normal(i), normal(i == 0 ? i : i - 1))});
    points.push_back({profile[i + 1], NormalAtJoint(normal(i), normal(i + 1 == last ? i : i + 1))});
  }
  return Revolve(points, arc, sides);
}

Shape QuadShape(const Vec2& size) {
  const auto corner = [&](float u, float v) {
    // Centred on the origin, with u = 0 at +x and v = 0 at the bottom.
    return Corner{Vec3(Vec2(0.5f - u, v - 0.5f) * size, 0), kForward, Vec2(u, v)};
  };
  Shape shape;
  AddQuad(shape, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
  return shape;
}

void Taper(Shape& shape, int axis, float low, float high) {
  const Bounds bounds = BoundsOf(shape);
  // A shape that is flat along the axis would make the rate divide by zero.
  if (low == high || bounds.size()[axis] <= 0) return;
  const float rate = (high - low) / bounds.size()[axis];
  for (Triangle& triangle : shape) {
    for (Corner& corner : triangle) {
      const float level = corner.position[axis];
      const float scale = low + rate * (level - bounds.min[axis]);
      // The normal's part across the axis, taken while normal and position are still the old ones.
      // It tilts the normal with the new slope: a side at x = 1 that narrows by 0.25 per unit of
      // height gains 0.25 upwards before normalizing.
      const float across = Dot(corner.normal, corner.position) - corner.normal[axis] * level;
      corner.normal[axis] = corner.normal[axis] * scale - rate * across;
      corner.normal = Normalized(corner.normal);
      corner.position *= scale;
      corner.position[axis] = level;
    }
  }
}

// Moves each coordinate by at most `amount`. Corners that share a place move together, so no gaps
// open, and their normals stay as they were. Seed 0 hashes with 1, 1001 and 2001, seed 1 with
// 3001, 4001 and 5001, so the axes differ from each other and from one seed to the next.
void Roughen(Shape& shape, float amount, int seed) {
  const std::uint32_t first = static_cast<std::uint32_t>(seed) * 3000 + 1;
  for (Triangle& triangle : shape) {
    for (Corner& corner : triangle) {
      Vec3& position = corner.position;
      position +=
          amount * Vec3(Hash(position, first), Hash(position, first + 1000), Hash(position, first + 2000));
    }
  }
}

}  // namespace engine
