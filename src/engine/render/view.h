// Everything that the passes know of one picture being drawn: where it is seen from and how it is lit.
#pragma once

#include <array>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"

namespace engine {

class Sea;

struct Sun {
  Vec3 direction{0, -1, 0};  // in which the light travels
  Color color = kBlack;
  float intensity = 0;
  bool shadows = false;
};

struct View {
  static View Of(const Camera& camera);

  // How far in front of the viewer a point lies.
  float Depth(const Vec3& point) const { return Dot(point - eye, forward()); }
  Vec3 forward() const { return rotation * kForward; }
  // That distance as a dot product with (point, 1), for shaders.
  Vec4 depthPlane() const { return {forward(), Depth(Vec3(0))}; }
  Mat4 worldToClip() const;
  // Of the volume that is seen, cut off at a distance. Bit 0 of the index is right, bit 1 top, bit 2 far.
  std::array<Vec3, 8> Corners(float distance) const;

  Vec3 eye{0};
  Quat rotation{1, 0, 0, 0};
  Mat4 projection{1};
  float nearClip = 0;
  float farClip = 0;

  SceneLook look;
  Sun sun;
  const Sea* sea = nullptr;
  Quality quality;
};

class Frustum {
 public:
  explicit Frustum(const Mat4& worldToClip = Mat4(1));

  // Whether the box may be seen anywhere on its way along `sweep`.
  bool Sees(const Bounds& box, const Vec3& sweep = Vec3(0)) const;

 private:
  std::array<Vec4, 6> planes_;
};

}  // namespace engine
