/*
 * Reads a primitive's dimensions, checks their ranges and has the solid built. ReadShape looks up
 * the line's key in a table of ShapeReader methods, runs the one that matches, refuses an empty
 * result and roughens the shape if asked. The methods share small helpers that read and check one
 * kind of value each. Long shapes are built upright and then laid along their span.
 */
#include "engine/model/shape_reader.h"

#include "engine/model/extrusion.h"

namespace engine {
namespace {

constexpr int kMostSegments = 64;
constexpr std::size_t kMostPoints = 128;
// Keeps lengths that are divided by, or that span a surface, away from zero.
constexpr float kShortestLength = 1e-4f;

class ShapeReader {
 public:
  ShapeReader(const Node& line, Properties& properties) : line_(line), properties_(properties) {}

  Shape Box() {
    const auto size = Size<Vec3>();
    const float thinnest = std::min({size.x, size.y, size.z});
    // A box 0.08 thick gets a bevel of 0.02, and one 1 thick gets 0.03. At half the thickness the
    // bevels from both sides meet, so more is refused.
    Shape shape = BoxShape(size, Number("bevel", std::min(0.03f, thinnest / 4), 0, thinnest / 2));
    // Tapers along y: the foot keeps its size and the top is scaled.
    Taper(shape, 1, 1, Number("taper", 1, 0.01f));
    return shape;
  }

  // The tip may be 0, which closes the top to a point.
  Shape Cylinder() {
    const float radius = Extent("radius");
    return Column(radius, Number("tip", radius, 0));
  }

  Shape Cone() { return Column(Extent("radius"), 0); }

  Shape Capsule() {
    const float radius = Extent("radius");
    const float tip = Number("tip", radius, kShortestLength);
    const Span span = ReadSpan();
    return span.Lay(CapsuleShape(radius, tip, span.length, Sides(6)));
  }

  Shape Sphere() {
    const int sides = Sides(8);
    // Eight sides give five rings by default.
    return SphereShape(Extent("radius"), sides, Count("rings", sides / 2 + 1, 2));
  }

  Shape Torus() {
    const float radius = Extent("radius");
    // A tube thicker than the radius would reach across the axis.
    const float tube = Within(line_, "tube", Extent("tube"), kShortestLength, radius);
    return TorusShape(radius, tube, Arc(), Sides(12, Arc()), Count("rings", 4, 3));
  }

  Shape Lathe() {
    const std::vector<Vec2> profile = Points("profile", 2);
    // A negative radius would put the surface on the far side of the axis.
    if (std::ranges::any_of(profile, [](const Vec2& point) { return point.x < 0; })) {
      line_.Fail("a radius in `profile` is negative");
    }
    return LatheShape(profile, Arc(), Sides(10, Arc()));
  }

  Shape Extruded() {
    const float depth = Number("depth", 0, 0);
    // The bevel may take half the depth at most, one half for each face; without depth it can only
    // be 0.
    Shape shape = ExtrudedShape({.outline = ReadOutline(),
                                 .depth = depth,
                                 .bevel = Number("bevel", 0, 0, depth / 2),
                                 .peak = Number("peak", 0, 0)});
    if (shape.empty())
      line_.Fail("the outline must enclose an area, not cross itself, and be in sight of its peak");
    // Tapers along z with the scale at the low end, so the front keeps its size and the back
    // changes.
    Taper(shape, 2, Number("taper", 1, 0.01f), 1);
    return shape;
  }

  Shape Quad() { return QuadShape(Size<Vec2>()); }

 private:
  // Where the axis of a long shape lies.
  struct Span {
    Vec3 from{0};
    Quat turn{1, 0, 0, 0};
    float length = 0;

    // Expects a shape that runs up from the origin. Normals are turned but not shifted, and need
    // no correction because nothing is scaled.
    Shape Lay(Shape shape) const {
      for (Triangle& triangle : shape) {
        for (Corner& corner : triangle)
          corner = {from + turn * corner.position, turn * corner.normal, corner.uv};
      }
      return shape;
    }
  };

  int Count(std::string_view key, int fallback, int least) {
    return properties_.GetWithin(key, fallback, least, kMostSegments);
  }
  float Number(std::string_view key, float fallback, float least, float most = kLongestLength) {
    return properties_.GetWithin(key, fallback, least, most);
  }
  float Extent(std::string_view key) {
    return Within(line_, key, properties_.Require<float>(key), kShortestLength, kLongestLength);
  }
  // Allows no side to cover more than 120 degrees: a full circle needs at least 3 sides, an arc of
  // 90 degrees just 1.
  int Sides(int fallback, float arc = 360) {
    return Count("sides", fallback, static_cast<int>(std::ceil(arc / 120)));
  }
  float Arc() { return Number("arc", 360, 1, 360); }

  template <class V>
  V Size() {
    const auto size = properties_.Require<V>("size");
    for (int axis = 0; axis < V::length(); ++axis)
      Within(line_, "size", size[axis], kShortestLength, kLongestLength);
    return size;
  }

  std::vector<Vec2> Points(std::string_view key, std::size_t least) {
    auto points = properties_.Require<std::vector<Vec2>>(key);
    if (points.size() < least || points.size() > kMostPoints) {
      line_.Fail("`{}` needs from {} to {} points", key, least, kMostPoints);
    }
    // Bounds each point's distance from the origin, not its two coordinates separately.
    for (const Vec2& point : points) Within(line_, key, Length(point), 0.0f, kLongestLength);
    return points;
  }

  // With `to`, the length and direction come from the two ends and `height` is not read; without
  // it, the shape stands on the origin.
  Span ReadSpan() {
    if (!properties_.Find("to")) return {.length = Extent("height")};
    const Vec3 from = properties_.Get("from", Vec3(0));
    const Vec3 way = properties_.Require<Vec3>("to") - from;
    // Checked before the division below, which needs a length above 0.
    const float length = Within(line_, "to", Length(way), kShortestLength, kLongestLength);
    return {from, Quat(kUp, way / length), length};
  }

  Shape Column(float radius, float tip) {
    const Span span = ReadSpan();
    // The limit looks at the foot only; CylinderShape trims the bevel further for a narrow tip.
    const float bevel = Number("bevel", 0, 0, std::min(radius, span.length / 2));
    return span.Lay(CylinderShape(radius, tip, span.length, bevel, Sides(8)));
  }

  // The first key found in this order decides, and `outline` is required when there is no other.
  Outline ReadOutline() {
    if (properties_.Find("star")) {
      const float radius = Extent("star");
      return StarOutline(Count("points", 5, 2), radius, radius * Number("inner", 0.5f, 0.01f, 1));
    }
    if (properties_.Find("disc")) {
      const float radius = Extent("disc");
      // Both radii are equal, and half the sides are passed as points, so an odd number is rounded
      // down: 6 and 7 both pass 3.
      return StarOutline(Count("sides", 12, 4) / 2, radius, radius);
    }
    if (properties_.Find("arch")) {
      const auto size = properties_.Require<Vec2>("arch");
      Within(line_, "arch", size.x, kShortestLength, kLongestLength);
      // The half circle on top is half the width high, so an arch 2 wide must be at least 1 high.
      return ArchOutline(size.x, Within(line_, "arch", size.y, size.x / 2, kLongestLength));
    }
    if (!properties_.Find("half")) return Points("outline", 3);
    Outline outline = Points("half", 2);
    // Walks back from the last given point, so that the mirrored half continues the outline: (1,
    // 0), (2, 3) is followed by (-2, 3), (-1, 0).
    for (std::size_t i = outline.size(); i-- > 0;) outline.push_back(outline[i] * Vec2(-1, 1));
    return outline;
  }

  const Node& line_;
  Properties& properties_;
};

}  // namespace

Shape ReadShape(const Node& line, Properties& properties) {
  static constexpr std::pair<std::string_view, Shape (ShapeReader::*)()> kPrimitives[] = {
      {"box", &ShapeReader::Box},       {"cylinder", &ShapeReader::Cylinder},
      {"cone", &ShapeReader::Cone},     {"capsule", &ShapeReader::Capsule},
      {"sphere", &ShapeReader::Sphere}, {"torus", &ShapeReader::Torus},
      {"lathe", &ShapeReader::Lathe},   {"extrusion", &ShapeReader::Extruded},
      {"quad", &ShapeReader::Quad}};
  for (const auto& [name, read] : kPrimitives) {
    if (name != line.key) continue;
    ShapeReader reader(line, properties);
    Shape shape = (reader.*read)();
    // Tested before roughening, which moves corners but adds no triangles.
    if (shape.empty()) line.Fail("this `{}` has no surface", name);
    if (properties.Find("rough"))
      Roughen(shape, properties.Require<float>("rough"), properties.Get("seed", 0));
    return shape;
  }
  line.Fail("a model has no `{}`", line.key);
}

}  // namespace engine
