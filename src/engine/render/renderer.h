// Draws the world with OpenGL ES. It only reads: a run without one behaves exactly the same.
#pragma once

#include <memory>

#include "engine/core/picture.h"
#include "engine/render/photographer.h"

namespace engine {

struct FrameStats {
  int drawCalls = 0;  // of all passes, the shadow pass included
  int triangles = 0;
  int meshes = 0;  // that the graphics device holds
};

// Needs a current OpenGL ES context (see Window) for all its life, and must go before the Engine does.
// It throws std::runtime_error, with the reason, when the graphics device refuses something.
class Renderer {
 public:
  Renderer();
  ~Renderer();

  // Draws the current frame into the window.
  void Draw();
  // Draws the current frame at the screen's size into memory, whatever the size of the window.
  Picture Capture();
  // Waits until the graphics device has done all that it was given; for measuring.
  void Finish();
  const FrameStats& lastFrame() const;

  // A studio picture of a model at rest, on a transparent background.
  Picture Photograph(const Model& model, const PhotoView& view, int width, int height);

 private:
  class Passes;
  std::unique_ptr<Passes> passes_;
};

}  // namespace engine
