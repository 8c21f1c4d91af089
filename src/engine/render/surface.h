// Colours and depths for cameras to draw into.
#pragma once

#include "engine/render/gl.h"

namespace engine {

class Surface {
 public:
  // With as many of the samples as the device offers.
  Surface(gl::Size size, int samples);

  gl::Size size() const { return picture_.size(); }
  bool Is(gl::Size size, int samples) const { return size == picture_.size() && samples == samples_; }
  void Bind() const { framebuffer_.Bind(picture_.size()); }
  // Binds it and clears its depths, and its colours too when there is a background.
  void Clear(const std::optional<Color>& background) const;
  // What has been drawn so far.
  const gl::Target& Resolve() const;

 private:
  int samples_;
  gl::Target picture_;
  std::optional<gl::Renderbuffer> sampledColors_;
  std::optional<gl::Renderbuffer> depths_;
  gl::Framebuffer framebuffer_;
};

// Stretches a picture over a framebuffer, which it leaves bound.
void Stretch(const gl::Target& picture, GLuint framebuffer, gl::Size size);
inline void Stretch(const gl::Target& picture, const gl::Target& onto) {
  Stretch(picture, onto.framebuffer.id(), onto.size());
}

}  // namespace engine
