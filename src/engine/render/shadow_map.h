// The depths of the scene as the sun sees them.
#pragma once

#include "engine/render/gl.h"
#include "engine/render/view.h"

namespace engine {

class ShadowMap {
 public:
  static constexpr int kUnit = 1;

  // Lays the map over what the view sees between two heights, and makes it the cleared target. While the
  // view only pans, its texels keep their size and their place in the world, so edges do not crawl.
  // False when no shadow can be seen; the map then counts as off.
  bool Begin(const View& view, float floor, float ceiling);
  void TurnOff() { taps_ = 0; }

  const Mat4& worldToClip() const { return worldToClip_; }
  // How many samples a shader takes of it: 0 while it is off.
  int taps() const { return taps_; }
  // Sets the uniforms of kShadowLookup, `uWorldToShadow` and `uShadowBias`.
  void Feed(gl::Program& program) const;

 private:
  void Allocate(gl::Size size);

  std::optional<gl::Texture> depths_;
  gl::Framebuffer framebuffer_;
  gl::Size used_{0};
  Mat4 worldToClip_{1};
  float texel_ = 0;  // in world units
  int taps_ = 0;
};

// Gives fragment shaders `float Sunlit(vec3 shadowPoint)`, from 0 in shadow to 1. Needs SHADOW_TAPS.
inline constexpr std::string_view kShadowLookup = R"(
#if SHADOW_TAPS == 0
float Sunlit(vec3 at) { return 1.0; }
#else
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec2 uShadowEdge;
float Sunlit(vec3 at) {
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, at);
#elif SHADOW_TAPS == 2
  vec3 a = vec3(uShadowTexel * 0.35, 0.0);
  float lit = 0.5 * (texture(uShadowMap, at + a) + texture(uShadowMap, at - a));
#else
  vec3 a = vec3(uShadowTexel * vec2(0.9, 0.35), 0.0), b = vec3(uShadowTexel * vec2(-0.35, 0.9), 0.0);
  float lit = 0.25 * (texture(uShadowMap, at + a) + texture(uShadowMap, at - a) +
                      texture(uShadowMap, at + b) + texture(uShadowMap, at - b));
#endif
  bool outside = min(at.x, at.y) < 0.0 || at.x > uShadowEdge.x || at.y > uShadowEdge.y || at.z > 1.0;
  return outside ? 1.0 : lit;
}
#endif
)";

}  // namespace engine
