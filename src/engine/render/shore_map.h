// How far each point of the sea is from land, as a texture that is redone only where shores have changed.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/sea.h"

namespace engine {

// Red is the distance to the nearest foam-making shore and blue the same for that shore's shadow, both within
// kFoamRange. Green is the openness of the water, a distance to all shores that blends them smoothly, within
// kOpenRange.
class ShoreMap {
 public:
  static inline const Vec2 kFoamRange{-0.1f, 0.7f};
  static inline const Vec2 kOpenRange{-0.5f, 2.6f};

  void Update(const Sea& sea);

  const gl::Texture& texture() const { return *texture_; }
  // Texture coordinates are world x and z times `xy` plus `zw`.
  Vec4 placement() const;

 private:
  struct Footprint {
    float Distance(const Vec2& point) const;
    Rect Reach(float distance) const;
    auto key() const {
      return std::tuple(center.x, center.y, axis.x, axis.y, core.x, core.y, radius, foam, shallows);
    }

    Vec2 center;
    Vec2 axis;  // its own x
    Vec2 core;  // half the size, less the radius
    float radius;
    bool foam;
    bool shallows;
  };

  static std::optional<Footprint> FootprintOf(const Shore& shore, const Sea& sea);
  void MarkStale(const Footprint& footprint);
  void Redo(gl::Size chunk);

  std::optional<gl::Texture> texture_;
  Vec2 corner_{0};
  int chunksAcross_ = 0;
  std::vector<bool> stale_;
  std::vector<Footprint> footprints_;  // sorted
  std::vector<Footprint> earlier_;
  std::vector<Footprint> changed_;
};

}  // namespace engine
