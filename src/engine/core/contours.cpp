/*
 * Turns drawn outlines into fields of distances, one for each pixel. Drawing calls append points
 * to the last contour and cut curves and arcs into straight pieces at once, so the later steps see
 * only line segments. DistanceToLines measures to those segments as they are. DistanceToArea also
 * joins the ends of each contour, measures only to edges between inside and outside, and then sums
 * the winding along each row to make distances inside negative.
 */
#include "engine/core/contours.h"

#include <span>

namespace engine {
namespace {

constexpr float kTolerance = 0.03f;  // how far a straight piece may lie from its curve

struct Segment {
  Vec2 from, to;

  Vec2 At(float t) const { return LerpUnclamped(from, to, t); }
  // Takes in one end only, so a corner exactly at y counts once when an outline passes through it.
  // Level segments never span, which keeps XAt from dividing by zero.
  bool Spans(float y) const { return (from.y <= y) != (to.y <= y); }
  float XAt(float y) const { return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y); }
  int winding() const { return to.y > from.y ? 1 : -1; }
};

float Cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// For a curve whose second derivative is at most `bend`.
int PieceCount(float bend) {
  // With n equal pieces the error is at most bend / (8 * n * n), solved here for n. A bend of 20
  // gives 20 / 0.24 = 83.3, whose root 9.1 rounds up to 10 pieces.
  return std::clamp(RoundToInt(std::ceil(std::sqrt(bend / (8 * kTolerance)))), 1, 128);
}

// The first pixel whose middle is at or beyond the coordinate.
int PixelFrom(float coordinate, int count) {
  // Serves both as the start and as the exclusive end of a range: 2.5 gives pixel 2, whose middle
  // is 2.5, and 2.6 gives 3.
  return std::clamp(RoundToInt(std::ceil(coordinate - 0.5f)), 0, count);
}

std::vector<Segment> SegmentsOf(const std::vector<std::vector<Vec2>>& contours, bool closed) {
  std::vector<Segment> segments;
  for (const auto& points : contours) {
    for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i]});
    // No contour is ever empty, as MoveTo and LineTo put a point in at once, so back and front
    // exist.
    if (closed) segments.push_back({points.back(), points.front()});
  }
  return segments;
}

bool IsInside(std::span<const Segment> segments, const Vec2& point) {
  int winding = 0;
  for (const Segment& segment : segments) {
    if (segment.Spans(point.y) && segment.XAt(point.y) < point.x) winding += segment.winding();
  }
  return winding != 0;
}

// Leaves out what runs through the inside where contours overlap, which would show as seams.
std::vector<Segment> BoundaryOf(std::span<const Segment> segments) {
  std::vector<Segment> boundary;
  std::vector<float> cuts;
  for (const Segment& segment : segments) {
    const Vec2 along = segment.to - segment.from;
    cuts = {0, 1};
    for (const Segment& other : segments) {
      const Vec2 otherAlong = other.to - other.from;
      const float turn = Cross2(along, otherAlong);
      if (std::abs(turn) < 1e-6f) continue;
      const float t = Cross2(other.from - segment.from, otherAlong) / turn;
      // Crossings at the segment's own ends need no cut, as 0 and 1 are in the list already.
      if (!(t > 1e-3f && t < 1 - 1e-3f)) continue;
      const float u = Cross2(other.from - segment.from, along) / turn;
      if (u > -1e-3f && u < 1 + 1e-3f) cuts.push_back(t);
    }
    std::ranges::sort(cuts);
    const Vec2 aside = Normalized(Vec2(-along.y, along.x)) * 0.01f;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
      const Vec2 middle = segment.At((cuts[i - 1] + cuts[i]) / 2);
      // A piece with winding 1 on one side and 2 on the other has the inside on both sides and is
      // dropped.
      if (IsInside(segments, middle + aside) != IsInside(segments, middle - aside)) {
        boundary.push_back({segment.At(cuts[i - 1]), segment.At(cuts[i])});
      }
    }
  }
  return boundary;
}

PixelField DistanceTo(std::span<const Segment> segments, int width, int height, float reach) {
  // Holds squared distances until the end, which saves a root for each segment and pixel. Starting
  // at reach * reach makes reach the largest result.
  PixelField field(width, height, reach * reach);
  for (const Segment& segment : segments) {
    const Vec2 low = glm::min(segment.from, segment.to) - reach;
    const Vec2 high = glm::max(segment.from, segment.to) + reach;
    const Vec2 along = segment.to - segment.from;
    // The lower limit keeps a segment of no length from dividing by zero; it then counts as a
    // point.
    const Vec2 projector = along / std::max(Dot(along, along), 1e-12f);
    const int left = PixelFrom(low.x, width), right = PixelFrom(high.x, width);
    for (int y = PixelFrom(low.y, height), end = PixelFrom(high.y, height); y < end; ++y) {
      const float dy = y + 0.5f - segment.from.y;
      for (int x = left; x < right; ++x) {
        const float dx = x + 0.5f - segment.from.x;
        const float t = Clamp01(dx * projector.x + dy * projector.y);
        const float ex = dx - along.x * t, ey = dy - along.y * t;
        field.At(x, y) = std::min(field.At(x, y), ex * ex + ey * ey);
      }
    }
  }
  for (float& value : field.values) value = std::sqrt(value);
  return field;
}

}  // namespace

void Contours::MoveTo(const Vec2& point) { contours_.push_back({point}); }

void Contours::LineTo(const Vec2& point) {
  if (empty()) contours_.emplace_back();
  contours_.back().push_back(point);
}

void Contours::CurveTo(const Vec2& control, const Vec2& end) {
  // The same curve as a cubic: from (0, 0) by (3, 6) to (6, 0), the two controls become (2, 4) and
  // (4, 4).
  CurveTo(Lerp(pen(), control, 2 / 3.0f), Lerp(end, control, 2 / 3.0f), end);
}

void Contours::CurveTo(const Vec2& firstControl, const Vec2& secondControl, const Vec2& end) {
  const Vec2 start = pen();
  const int pieces = PieceCount(6 * std::max(Length(start - 2.0f * firstControl + secondControl),
                                             Length(firstControl - 2.0f * secondControl + end)));
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / pieces, s = 1 - t;
    LineTo(s * s * s * start + 3 * s * s * t * firstControl + 3 * s * t * t * secondControl +
           t * t * t * end);
  }
}

void Contours::Arc(const Vec2& center, const Vec2& radii, float fromDegrees, float toDegrees) {
  const float sweep = Radians(toDegrees - fromDegrees);
  // Radius times sweep squared is the arc's second derivative: a full circle of radius 10 gives
  // about 395, hence 41 pieces.
  const int pieces = PieceCount(std::max(radii.x, radii.y) * sweep * sweep);
  for (int i = 0; i <= pieces; ++i) {
    const float angle = Radians(fromDegrees) + sweep * i / pieces;
    LineTo(center + radii * Vec2(std::sin(angle), -std::cos(angle)));
  }
}

void Contours::Close() {
  if (!empty()) LineTo(Vec2(contours_.back().front()));
}

Rect Contours::bounds() const {
  // Starts from a point of the shape, so the origin is not drawn in by mistake. Without contours
  // the result is an empty rectangle at the origin.
  Rect bounds{pen(), pen()};
  for (const auto& points : contours_) {
    for (const Vec2& point : points) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

Contours Contours::Transformed(const Mat3& matrix) const {
  Contours moved = *this;
  for (auto& points : moved.contours_) {
    for (Vec2& point : points) point = Vec2(matrix * Vec3(point, 1));
  }
  return moved;
}

PixelField Contours::DistanceToLines(int width, int height, float reach) const {
  return DistanceTo(SegmentsOf(contours_, false), width, height, reach);
}

PixelField Contours::DistanceToArea(int width, int height, float reach) const {
  const std::vector<Segment> segments = SegmentsOf(contours_, true);
  PixelField field = DistanceTo(BoundaryOf(segments), width, height, reach);
  std::vector<int> turns(width + 1);  // how the winding changes at each pixel of a row
  for (int y = 0; y < height; ++y) {
    std::ranges::fill(turns, 0);
    for (const Segment& segment : segments) {
      // Uses the uncut segments, since inner edges change the winding too. A crossing beyond the
      // last pixel's middle lands in the extra slot at `width`, which the sum below never reads.
      if (segment.Spans(y + 0.5f)) turns[PixelFrom(segment.XAt(y + 0.5f), width)] += segment.winding();
    }
    for (int x = 0, winding = 0; x < width; ++x) {
      winding += turns[x];
      if (winding != 0) field.At(x, y) = -field.At(x, y);
    }
  }
  return field;
}

}  // namespace engine
