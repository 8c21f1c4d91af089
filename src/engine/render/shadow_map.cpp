#include "engine/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// How far towards the sun, beyond what is seen, things still cast shadows.
constexpr float kCasterReach = 30;
// Texels kept free round what is seen, for the snapping and the filter.
constexpr int kMargin = 4;

// The box, in the sun's space, round the part of the view's volume that lies between two heights.
Bounds SeenSlab(const View& view, const Quat& toSun, float floor, float ceiling) {
  const std::array<Vec3, 8> corners = view.Corners(view.look.shadowDistance);
  Bounds box;
  for (int from = 0; from < 8; ++from) {
    for (const int axis : {1, 2, 4}) {
      if (from & axis) continue;
      const auto [low, high] = std::ranges::minmax(corners[from], corners[from | axis], {}, &Vec3::y);
      if (high.y < floor || low.y > ceiling) continue;
      const float rise = high.y - low.y;
      box.Include(toSun * (low.y < floor ? Lerp(low, high, (floor - low.y) / rise) : low));
      box.Include(toSun * (high.y > ceiling ? Lerp(low, high, (ceiling - low.y) / rise) : high));
    }
  }
  return box;
}

}  // namespace

bool ShadowMap::Begin(const View& view, float floor, float ceiling) {
  TurnOff();
  // The map's long side follows the way that the view stretches over the ground.
  const bool upright = view.projection[0].x >= view.projection[1].y;
  const Vec3 along = view.rotation * (upright ? kUp + kForward : kRight);
  const Quat toSun = glm::conjugate(LookRotation(view.sun.direction, Vec3(along.x, 0, along.z)));
  const Bounds box = SeenSlab(view, toSun, floor, ceiling);
  if (box.empty()) return false;

  Allocate({view.quality.shadowSize, view.quality.shadowSize * 3 / 2});
  const Vec2 needed = Vec2(box.size()) / Vec2(depths_->size() - 2 * kMargin);
  // In steps, so that rounding noise never resizes the grid.
  texel_ = std::exp2(std::ceil(8 * std::log2(std::max({needed.x, needed.y, 1e-4f}))) / 8);
  if (!std::isfinite(texel_)) return false;
  used_ = glm::min(gl::Size(Vec2(box.size()) / texel_) + 2 * kMargin, depths_->size());
  const Vec2 min = (glm::floor(Vec2(box.min) / texel_) - (kMargin - 1.0f)) * texel_;
  const Vec2 max = min + Vec2(used_) * texel_;
  worldToClip_ =
      glm::ortho(min.x, max.x, min.y, max.y, box.min.z - kCasterReach, box.max.z + 1) * glm::mat4_cast(toSun);
  taps_ = view.quality.shadowTaps;

  framebuffer_.Bind(used_);
  gl::Apply({.depth = gl::Depth::TestAndWrite, .cullBackFaces = true});
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

void ShadowMap::Allocate(gl::Size size) {
  if (depths_ && depths_->size() == size) return;
  depths_.emplace(size, gl::TextureOptions{.format = GL_DEPTH_COMPONENT16});
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  framebuffer_.Attach(GL_DEPTH_ATTACHMENT, *depths_);
  framebuffer_.Verify("the shadow map");
}

void ShadowMap::Feed(gl::Program& program) const {
  if (taps_ == 0) return;
  const Vec2 edge = Vec2(used_) / Vec2(depths_->size());
  const Vec3 half = Vec3(edge, 1) / 2.0f;
  depths_->Bind(kUnit);
  program.Set("uShadowMap", kUnit);
  program.Set("uShadowTexel", 1.0f / Vec2(depths_->size()));
  program.Set("uShadowEdge", edge);
  program.Set("uWorldToShadow", Compose(half, Quat(1, 0, 0, 0), half) * worldToClip_);
  program.Set("uShadowBias", texel_);
}

}  // namespace engine
