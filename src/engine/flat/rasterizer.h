// Turns the shapes of a sprite into pixels, without a graphics device unless a model is among them.
#pragma once

#include <functional>

#include "engine/core/picture.h"
#include "engine/flat/sprite.h"
#include "engine/render/photographer.h"

namespace engine {

// Stands for Photographer::Photograph.
using Photograph = std::function<Picture(const Model& model, const PhotoView& view, int width, int height)>;

// The sprite with its bleed, at about `density` pixels to the unit. Without `photograph`, models are left
// out.
Picture Rasterize(const Sprite& sprite, float density, const Photograph& photograph = {});

}  // namespace engine
