// A 3D model: one mesh in palette colours, assembled from primitives, with named limbs that clips move.
#pragma once

#include <memory>
#include <span>

#include "engine/content/node.h"
#include "engine/core/color.h"

namespace engine {

struct Vertex {
  enum Flag : std::uint8_t { kUnlit = 1, kUnshadowed = 2 };

  Vec3 position{0};  // in model space, with every limb at rest
  Vec3 normal{0};
  Vec2 uv{0};
  Color32 color;          // sRGB, straight alpha
  std::uint8_t limb = 0;  // index into Model::limbs
  std::uint8_t flags = 0;
};

// Seen from its front, a triangle's corners run clockwise.
struct Mesh {
  std::vector<Vertex> vertices;
  // Three runs, so that each pass draws one range: solid triangles that cast shadows, solid ones that cast
  // none, and translucent ones in the order they were written.
  std::vector<std::uint32_t> indices;
  std::size_t castingEnd = 0;
  std::size_t solidEnd = 0;
  Bounds bounds;
};

struct Limb {
  std::string name;
  int parent = 0;  // always an earlier limb
  Vec3 pivot{0};   // in model space
};

// A limb's departure from rest: it is scaled and turned about its pivot, along the model's axes, then moved.
struct LimbPose {
  Vec3 position{0};
  Vec3 rotation{0};
  Vec3 scale{1};
  bool operator==(const LimbPose&) const = default;
};

struct Model {
  static constexpr std::string_view kKind = "model";
  static constexpr int kMostLimbs = 16;
  static std::shared_ptr<Model> Load(const Node& declaration);

  // -1 when there is none.
  int FindLimb(std::string_view limbName) const;
  // For each limb, the matrix that takes its vertices from rest to the pose. Both spans have one entry a
  // limb.
  void PoseMatrices(std::span<const LimbPose> pose, std::span<Mat4> matrices) const;

  Mesh mesh;
  std::vector<Limb> limbs{Limb{}};  // the first is the body, which holds whatever is in no limb
};

}  // namespace engine
