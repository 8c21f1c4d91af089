// Draws the sea of a view.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/shading.h"
#include "engine/render/shadow_map.h"
#include "engine/render/shore_map.h"

namespace engine {

// The bed is one flat colour, into which models fade as they sink. The surface lets part of it through and
// takes that part off its own colour, so open water looks opaque while sunken things show, at the cost of
// shading the water only once.
class SeaPass {
 public:
  SeaPass();

  // Whether the view holds nothing but sea; the bed is then simply its background.
  static bool Fills(const View& view);
  // Before the solid models.
  void DrawBed(const View& view, FrameStats& stats);
  // After them.
  void DrawSurface(const View& view, const ShadowMap& shadows, FrameStats& stats);

 private:
  void DrawPlane(const View& view, gl::Program& program, FrameStats& stats);

  ShoreMap shores_;
  gl::Texture noise_;
  gl::VertexArray noVertices_;
  std::optional<gl::Program> bedShader_;
  ShaderVariants<2> surfaceShader_;
};

}  // namespace engine
