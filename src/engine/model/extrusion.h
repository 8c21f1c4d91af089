// Flat outlines, and the solids made by giving them depth.
#pragma once

#include "engine/model/shapes.h"

namespace engine {

using Outline = std::vector<Vec2>;

// Centred, with a point at the top.
Outline StarOutline(int points, float radius, float innerRadius);
// Stands on the origin, with a half circle for its top.
Outline ArchOutline(float width, float height);

struct Extrusion {
  Outline outline;  // in x and y, either way round; it may be concave
  float depth = 0;  // centred on z = 0; without depth there is only the face towards +z
  float bevel = 0;
  float peak = 0;  // raises each face to a point over the origin
};

// Empty when the outline crosses itself, has no area, or hides a part of itself from the peak.
Shape ExtrudedShape(Extrusion extrusion);

}  // namespace engine
