// Turns the shapes of a sprite into pixels, without a graphics device unless a model is among them.
#pragma once

#include <functional>

#include "engine/core/picture.h"
#include "engine/flat/sprite.h"

namespace engine {

struct Model;

// Pictures a model, seen from the angles (pitch, yaw, roll), as large as fits on a clear ground.
using Photograph = std::function<Picture(const Model& model, const Vec3& view, int width, int height)>;

// The sprite with its bleed, at about `density` pixels to the unit. Without `photograph`, models are left
// out.
Picture Rasterize(const Sprite& sprite, float density, const Photograph& photograph = {});

}  // namespace engine
