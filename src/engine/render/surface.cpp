#include "engine/render/surface.h"

namespace engine {
namespace {

void Blit(GLuint from, gl::Size fromSize, GLuint to, gl::Size toSize) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                    fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

Surface::Surface(gl::Size size, int samples) : samples_(samples), picture_(size) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, most);
  if (samples > 0) {
    framebuffer_.Attach(GL_COLOR_ATTACHMENT0, sampledColors_.emplace(size, GL_RGBA8, samples));
  } else {
    framebuffer_.Attach(GL_COLOR_ATTACHMENT0, picture_.texture);
  }
  framebuffer_.Attach(GL_DEPTH_ATTACHMENT, depths_.emplace(size, GL_DEPTH_COMPONENT24, samples));
  framebuffer_.Verify("a camera's picture");
}

void Surface::Clear(const std::optional<Color>& background) const {
  Bind();
  gl::Apply({.depth = gl::Depth::TestAndWrite});
  if (background) {
    const Color premultiplied = background->WithAlpha(1) * background->a;
    glClearColor(premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
  }
  glClear(GL_DEPTH_BUFFER_BIT | (background ? GL_COLOR_BUFFER_BIT : 0));
}

const gl::Target& Surface::Resolve() const {
  if (sampledColors_) Blit(framebuffer_.id(), picture_.size(), picture_.framebuffer.id(), picture_.size());
  return picture_;
}

void Stretch(const gl::Target& picture, GLuint framebuffer, gl::Size size) {
  Blit(picture.framebuffer.id(), picture.size(), framebuffer, size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}

}  // namespace engine
