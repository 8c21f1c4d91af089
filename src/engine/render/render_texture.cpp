/*
 * Reads the declared size of a render texture, where none means zero.
 */
#include "engine/render/render_texture.h"

#include "engine/content/codec.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Load(const Node& declaration) {
  Properties properties(declaration);
  const Vec2 size = properties.Get("size", Vec2(0));
  properties.Finish();
  const bool sane = std::min(size.x, size.y) >= 1 && std::max(size.x, size.y) <= 4096;
  // Zero passes only on both sides: (0, 256) fails. The minimum of 1 keeps floor from yielding 0.
  if (size != Vec2(0) && !sane) declaration.Fail("each side must measure 1 to 4096 pixels");
  return std::make_shared<RenderTexture>(RenderTexture{glm::floor(size)});
}

}  // namespace engine
