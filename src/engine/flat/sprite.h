// A flat picture for the interface and for effects: vector shapes, a view of a model, or a render texture.
#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "engine/content/node.h"
#include "engine/core/math.h"

namespace engine {

struct RenderTexture;
struct SpriteArt;

struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// docs/sprites.md describes the format. One with neither art nor a texture is plain white.
struct Sprite {
  static constexpr std::string_view kKind = "sprite";
  static std::shared_ptr<Sprite> Load(const Node& declaration);

  // All that it covers, where (0, 0) to (1, 1) is its size.
  Rect extent() const {
    if (size.x <= 0 || size.y <= 0) return {{0, 0}, {1, 1}};
    return {-Vec2(bleed.left, bleed.bottom) / size, 1.0f + Vec2(bleed.right, bleed.top) / size};
  }

  Vec2 size{0};         // its natural size in interface units, 720 of which span a phone's width
  SpriteBorder border;  // the widths that a sliced image does not stretch
  SpriteBorder bleed;   // how far outlines and shadows reach beyond the size
  std::shared_ptr<const SpriteArt> art;
  Asset<RenderTexture> texture;
};

}  // namespace engine
