// The edges of a flat shape, and the distances to them from which sprites and glyphs get their pixels.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// One number for each pixel, in rows.
struct PixelField {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  PixelField(int width, int height, float fill = 0)
      : width(width), height(height), values(static_cast<std::size_t>(width) * height, fill) {}

  float& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
  float At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// Curves are kept as straight pieces, fine enough to be magnified a few times.
class Contours {
 public:
  void MoveTo(const Vec2& point);
  // Starts a contour when there is none.
  void LineTo(const Vec2& point);
  void CurveTo(const Vec2& control, const Vec2& end);
  void CurveTo(const Vec2& firstControl, const Vec2& secondControl, const Vec2& end);
  // Joins an arc of an ellipse. Angles run from -y towards +x.
  void Arc(const Vec2& center, const Vec2& radii, float fromDegrees, float toDegrees);
  void Close();

  bool empty() const { return contours_.empty(); }
  Rect bounds() const;
  Contours Transformed(const Mat3& matrix) const;

  // From the middle of each pixel to the nearest line, up to `reach`.
  PixelField DistanceToLines(int width, int height, float reach) const;
  // The same to the edge of the area that the contours wind round, negative inside it. Contours may overlap.
  PixelField DistanceToArea(int width, int height, float reach) const;

 private:
  Vec2 pen() const { return empty() ? Vec2(0) : contours_.back().back(); }

  std::vector<std::vector<Vec2>> contours_;
};

}  // namespace engine
