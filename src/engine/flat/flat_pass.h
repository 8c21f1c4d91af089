// Draws the painters that stand alone, with OpenGL ES.
#pragma once

#include <memory>

#include "engine/flat/rasterizer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

// Needs a current context for all its life.
class FlatPass {
 public:
  // What it needs of the renderer. Both may change any OpenGL state.
  struct Sources {
    Photograph photograph;
    // The name of the texture (premultiplied, rows from the bottom), or 0 while nothing has drawn into it.
    std::function<unsigned(const RenderTexture&)> texture;
  };

  explicit FlatPass(Sources sources);
  ~FlatPass();

  // Once a frame, before any Draw.
  void BeginFrame();
  // Draws into the bound framebuffer, of `targetSize` pixels, what the camera sees, or with no camera the
  // overlays. Leaves blending, culling and the depth test off, and depth writing on.
  void Draw(const Camera* camera, const Vec2& targetSize, FrameStats& stats);

 private:
  class Device;
  std::unique_ptr<Device> device_;
};

}  // namespace engine
