// A flat picture for the interface and for effects: vector shapes, a view of a model, or a render texture.
#pragma once

#include <memory>

#include "engine/content/node.h"
#include "engine/core/math.h"

namespace engine {

// The widths that a sliced image does not stretch.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct Sprite {
  static constexpr std::string_view kKind = "sprite";
  static std::shared_ptr<Sprite> Load(const Node& declaration);

  Vec2 size{0};  // its natural size in interface units, 720 of which span a phone's width
  SpriteBorder border;
};

}  // namespace engine
