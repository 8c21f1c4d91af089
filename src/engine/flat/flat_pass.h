// Draws the painters that stand alone, with OpenGL ES.
#pragma once

#include <memory>

#include "engine/flat/rasterizer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderTextureStore;

// Needs a current context for all its life.
class FlatPass {
 public:
  // `photograph` must keep the bound framebuffer and the viewport.
  FlatPass(Photograph photograph, RenderTextureStore& renderTextures);
  ~FlatPass();

  // Draws into the bound framebuffer, of `targetSize` pixels, what the camera sees, or with no camera the
  // overlays.
  void Draw(const Camera* camera, const Vec2& targetSize, FrameStats& stats);

 private:
  class Device;
  std::unique_ptr<Device> device_;
};

}  // namespace engine
