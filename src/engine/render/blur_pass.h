// Makes the blurred copies that blur sources ask for.
#pragma once

#include "engine/render/camera_effects.h"
#include "engine/render/render_texture_store.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine {

class BlurPass {
 public:
  BlurPass();

  // Does nothing unless a new copy is due.
  void Draw(const BlurSource& source, const Surface& surface, RenderTextureStore& store, FrameStats& stats);

 private:
  void Smear(const gl::Target& from, const gl::Target& to, const Vec2& direction, FrameStats& stats);

  gl::Program shader_;
  gl::VertexArray noVertices_;
  DeviceCache<RenderTexture, double> lastUpdates_;
  std::optional<gl::Target> larger_;
  std::optional<gl::Target> scratch_;
};

}  // namespace engine
