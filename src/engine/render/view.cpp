/*
 * Collects what a camera sees and how that is lit into a View, and tests boxes against the volume
 * that a matrix shows. The sea is held as a plain pointer, so a View must not outlive it.
 */
#include "engine/render/view.h"

#include "engine/render/camera_effects.h"
#include "engine/render/sea.h"

namespace engine {

View View::Of(const Camera& camera) {
  View view{.eye = camera.transform().position(),
            .rotation = camera.transform().rotation(),
            .projection = DrawnProjection(camera),
            .nearClip = camera.nearClip,
            .farClip = camera.farClip,
            .look = sceneLook(),
            .quality = CurrentQuality()};
  bool sunIsSeen = false;
  Active<Light>().ForEach([&](const Light& light) {
    const bool seen = camera.layers.Has(light.object().layer);
    // The last light on a layer that the camera sees wins. If there is none, the last active light
    // of all is used.
    if (sunIsSeen && !seen) return;
    sunIsSeen = seen;
    view.sun = {light.transform().forward(), light.color, light.intensity, light.shadows};
  });
  Active<Sea>().ForEach([&](const Sea& sea) {
    if (camera.layers.Has(sea.object().layer)) view.sea = &sea;
  });
  return view;
}

Mat4 View::worldToClip() const {
  // The conjugate undoes the rotation only while the quaternion has unit length.
  const Quat back = glm::conjugate(rotation);
  return projection * Compose(back * -eye, back, Vec3(1));
}

std::array<Vec3, 8> View::Corners(float distance) const {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The inner max keeps the clamp's bounds in order even if farClip is less than nearClip.
    const float depth = i & 4 ? std::clamp(distance, nearClip, std::max(nearClip, farClip)) : nearClip;
    // With a usual perspective matrix w equals the depth, so the corners spread with distance;
    // with an orthographic one it stays 1.
    const float w = projection[2].w * depth + projection[3].w;
    const Vec2 across = Vec2(i & 1 ? w : -w, i & 2 ? w : -w) / Vec2(projection[0].x, projection[1].y);
    corners[i] = eye + rotation * Vec3(across, depth);
  }
  return corners;
}

Frustum::Frustum(const Mat4& worldToClip) {
  const Mat4 rows = glm::transpose(worldToClip);
  // A point is inside when -w <= x <= w, and likewise for y and z, so each row gives two planes
  // facing inwards. They are not normalized, as Sees needs only the sign.
  for (int i = 0; i < 6; ++i) planes_[i] = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
}

bool Frustum::Sees(const Bounds& box, const Vec3& sweep) const {
  return std::ranges::all_of(planes_, [&](const Vec4& plane) {
    const Vec3 normal(plane);
    // Only a sweep towards the inside helps. For the plane x >= 0, a box of width 2 centred at x =
    // -3 fails with -3 + 1, but a sweep of 5 along x makes it -3 + 6 and it passes.
    const float reach = Dot(glm::abs(normal), box.size()) / 2 + std::max(Dot(normal, sweep), 0.0f);
    return Dot(normal, box.center()) + plane.w + reach >= 0;
  });
}

}  // namespace engine
