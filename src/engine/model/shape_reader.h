// Reads the dimensions of a primitive from its line in a model. docs/models.md lists them.
#pragma once

#include "engine/content/codec.h"
#include "engine/model/shapes.h"

namespace engine {

// No length in a model may be greater.
inline constexpr float kLongestLength = 1000;

// Takes what it needs from `properties`; fails when the line names no primitive.
Shape ReadShape(const Node& line, Properties& properties);

}  // namespace engine
