// The pixels of the render textures.
#pragma once

#include "engine/render/device_cache.h"
#include "engine/render/gl.h"
#include "engine/render/render_texture.h"

namespace engine {

class RenderTextureStore {
 public:
  // Premultiplied, with its bottom row at v = 0. None while nothing has drawn it.
  const gl::Texture* Find(const RenderTexture& texture) {
    const gl::Target* target = targets_.Find(texture);
    return target ? &target->texture : nullptr;
  }
  // Where to draw it. A change of size loses the picture.
  gl::Target& TargetOf(const Asset<RenderTexture>& texture, gl::Size size) {
    gl::Target* target = targets_.Find(*texture);
    return target && target->size() == size ? *target : targets_.Put(texture, gl::Target(size));
  }
  void DropOrphans() { targets_.DropOrphans(); }

 private:
  DeviceCache<RenderTexture, gl::Target> targets_;
};

}  // namespace engine
