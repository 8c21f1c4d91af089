// A picture that a camera draws and the interface shows: a model inside a popup, the blurred island.
#pragma once

#include "engine/content/node.h"
#include "engine/core/screen.h"

namespace engine {

struct RenderTexture {
  static constexpr std::string_view kKind = "rendertexture";
  static std::shared_ptr<RenderTexture> Load(const Node& declaration);

  Vec2 size() const { return fixedSize == Vec2(0) ? screen().size() : fixedSize; }

  Vec2 fixedSize{0};  // zero follows the screen
};

}  // namespace engine
