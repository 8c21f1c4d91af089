/*
 * Gives cameras a picture to draw into, smooths the edges of models on the way there, and copies
 * finished pictures between framebuffers. With multisampling, drawing lands in a sampled buffer
 * that Resolve copies into the picture. With filtering, models drawn between BeginModels and
 * EndModels land in a target of their own, which EndModels then draws over the picture through the
 * EdgeFilter. Otherwise drawing goes straight into the picture.
 */
#include "engine/render/surface.h"

#include "engine/render/shading.h"

namespace engine {
namespace {

// GL copies out of a multisampled framebuffer only when both sizes agree, which Resolve ensures by
// passing the same size twice.
void Blit(GLuint from, gl::Size fromSize, GLuint to, gl::Size toSize) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                    fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

// Depth writing is switched on first because glClear obeys the depth mask. The colour is stored
// multiplied by its alpha, so red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
void ClearBound(const std::optional<Color>& background) {
  gl::Apply({.depth = gl::Depth::TestAndWrite});
  const Color color = background ? background->WithAlpha(1) * background->a : kClear;
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_DEPTH_BUFFER_BIT | (background ? GL_COLOR_BUFFER_BIT : 0));
}

constexpr int kSamples = 4;

int SamplesFor(Edges edges) { return edges == Edges::Multisampled ? kSamples : 0; }

// Blends along the edge, at right angles to the change of colour. Across a vertical edge both
// diagonals change alike, say by 1, so `along` is (0, 2) and the samples lie about 0.6 texels
// above and below.
constexpr std::string_view kEdgeFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 oColor;

// The change of colour from one corner of this pixel to the opposite one.
vec4 Across(vec2 corner) {
  return texture(uPicture, vUv + uTexel * corner) - texture(uPicture, vUv - uTexel * corner);
}

void main() {
  // Whole colours are compared: grass and shallow water are equally bright.
  vec4 up = Across(vec2(0.5, 0.5)), down = Across(vec2(0.5, -0.5));
  float rising = length(up), falling = dot(up, down) < 0.0 ? -length(down) : length(down);
  vec2 along = vec2(falling - rising, rising + falling);
  // Where there is no contrast the two samples meet in the middle.
  vec2 reach = along * inversesqrt(dot(along, along) + 0.006) * uTexel * 0.6;
  oColor = 0.5 * (texture(uPicture, vUv + reach) + texture(uPicture, vUv - reach));
}
)";

}  // namespace

EdgeFilter::EdgeFilter() : shader_("edge filter", kCoverTarget, kEdgeFragment) {}

void EdgeFilter::Draw(const gl::Texture& picture, bool blend, FrameStats& stats) {
  gl::Apply({.blend = blend});
  shader_.Use();
  shader_.Set("uTexel", 1.0f / Vec2(picture.size()));
  picture.Bind(0);
  noVertices_.Bind();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  ++stats.triangles;
}

Surface::Surface(gl::Size size, Edges edges)
    : edges_(edges), picture_(size), depths_(size, GL_DEPTH_COMPONENT24, SamplesFor(edges)) {
  // Verify comes last, so the colours must be attached before this is called.
  const auto addDepths = [&](gl::Framebuffer& framebuffer) {
    framebuffer.Attach(GL_DEPTH_ATTACHMENT, depths_);
    framebuffer.Verify("a camera's picture");
  };
  if (edges == Edges::Multisampled) {
    sampled_.Attach(GL_COLOR_ATTACHMENT0, samples_.emplace(size, GL_RGBA8, kSamples));
  }
  addDepths(samples_ ? sampled_ : picture_.framebuffer);
  // Both targets share one depth buffer, so what is drawn into the picture after EndModels can
  // still be tested against the models' depths.
  if (edges == Edges::Filtered) addDepths(unfiltered_.emplace(size).framebuffer);
}

void Surface::Clear(const std::optional<Color>& background) {
  (samples_ ? sampled_ : picture_.framebuffer).Bind(size());
  ClearBound(background);
}

void Surface::BeginModels(const std::optional<Color>& background) {
  if (!unfiltered_) return Clear(background);
  hasBackground_ = background.has_value();
  unfiltered_->Bind();
  // The colours are cleared even without a background, since leftovers from an earlier camera
  // would otherwise be filtered into the picture again.
  ClearBound(background.value_or(kClear));
}

void Surface::EndModels(EdgeFilter& filter, FrameStats& stats) {
  if (!unfiltered_) return;
  picture_.Bind();
  // With a background the result replaces the picture; without one it is blended over what is
  // already there.
  filter.Draw(unfiltered_->texture, !hasBackground_, stats);
}

const gl::Target& Surface::Resolve() const {
  if (samples_) Blit(sampled_.id(), size(), picture_.framebuffer.id(), size());
  return picture_;
}

void Stretch(const gl::Target& picture, GLuint framebuffer, gl::Size size) {
  Blit(picture.framebuffer.id(), picture.size(), framebuffer, size);
  // The blit leaves the source bound for reading; this binds the destination for both reading and
  // drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}

}  // namespace engine
