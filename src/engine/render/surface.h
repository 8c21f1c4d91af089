// Colours and depths for cameras to draw into.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"

namespace engine {

// Smooths jagged edges by blending each pixel with its neighbours along the edge that it lies on.
class EdgeFilter {
 public:
  EdgeFilter();

  // Draws the picture over the bound target.
  void Draw(const gl::Texture& picture, bool blend, FrameStats& stats);

 private:
  gl::Program shader_;
  gl::VertexArray noVertices_;
};

// Each camera draws its models between BeginModels and EndModels, or only clears when it has none. Then it
// draws what is flat, which has smooth edges of its own and must stay crisp.
class Surface {
 public:
  Surface(gl::Size size, Edges edges);

  gl::Size size() const { return picture_.size(); }
  Edges edges() const { return edges_; }

  // Binds the picture and clears its depths, and its colours too when there is a background.
  void Clear(const std::optional<Color>& background);
  // Clears likewise.
  void BeginModels(const std::optional<Color>& background);
  void EndModels(EdgeFilter& filter, FrameStats& stats);
  // What has been drawn so far.
  const gl::Target& Resolve() const;

 private:
  Edges edges_;
  gl::Target picture_;
  gl::Renderbuffer depths_;
  // Where models go when they do not go straight into the picture.
  std::optional<gl::Target> unfiltered_;
  std::optional<gl::Renderbuffer> samples_;
  gl::Framebuffer sampled_;
  bool hasBackground_ = false;
};

// Stretches a picture over a framebuffer, which it leaves bound.
void Stretch(const gl::Target& picture, GLuint framebuffer, gl::Size size);
inline void Stretch(const gl::Target& picture, const gl::Target& onto) {
  Stretch(picture, onto.framebuffer.id(), onto.size());
}

}  // namespace engine
