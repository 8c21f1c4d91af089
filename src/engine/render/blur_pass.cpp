#include "engine/render/blur_pass.h"

#include "engine/core/frame_time.h"
#include "engine/render/shading.h"

namespace engine {
namespace {

// The copy has this many pixels along its longer side, so that the blur looks alike on every screen.
constexpr float kLongerSide = 240;

// A bell curve over nine texels; each outer sample blends two of them.
constexpr std::string_view kFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uStep;
in vec2 vUv;
out vec4 oColor;
vec4 Pair(float texels) { return texture(uPicture, vUv + uStep * texels) + texture(uPicture, vUv - uStep * texels); }
void main() { oColor = texture(uPicture, vUv) * 0.2 + Pair(1.41) * 0.305 + Pair(3.29) * 0.095; }
)";

}  // namespace

BlurPass::BlurPass() : shader_("blur", kCoverTarget, kFragment) {}

void BlurPass::Draw(const BlurSource& source, const Surface& surface, RenderTextureStore& store,
                    FrameStats& stats) {
  if (!source.target || source.maxUpdateRate <= 0) return;
  const double now = frameTime().unscaledElapsed;
  const double* last = lastUpdates_.Find(*source.target);
  // The slack keeps a rate equal to the frame rate from missing every other frame.
  if (last && (now - *last) * source.maxUpdateRate < 0.95) return;
  lastUpdates_.Put(source.target, now);

  const gl::Target& picture = surface.Resolve();
  const Vec2 shape(picture.size());
  const gl::Size size = glm::max(gl::Size(shape * kLongerSide / std::max(shape.x, shape.y)), 1);
  if (!scratch_ || scratch_->size() != size) {
    larger_.emplace(size * 2);
    scratch_.emplace(size);
  }
  const gl::Target& blurred = store.TargetOf(source.target, size);
  Stretch(picture, *larger_);
  Stretch(*larger_, blurred);

  gl::Apply({});
  shader_.Use();
  noVertices_.Bind();
  for (int round = 0; round < 2; ++round) {
    Smear(blurred, *scratch_, {1, 0}, stats);
    Smear(*scratch_, blurred, {0, 1}, stats);
  }
}

void BlurPass::Smear(const gl::Target& from, const gl::Target& to, const Vec2& direction, FrameStats& stats) {
  to.Bind();
  from.texture.Bind(0);
  shader_.Set("uStep", direction / Vec2(from.size()));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  ++stats.triangles;
}

}  // namespace engine
