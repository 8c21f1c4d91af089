// A model's mesh on the graphics device.
#pragma once

#include "engine/model/model.h"
#include "engine/render/gl.h"

namespace engine {

// What differs between the copies of a mesh that one call draws.
struct MeshCopy {
  // The first three rows of a matrix.
  using Rows = glm::mat3x4;
  static Rows RowsOf(const Mat4& matrix) { return Rows(glm::transpose(matrix)); }

  Rows toWorld;
  Color color;
  float firstLimb = 0;  // where its limbs' matrices begin, when the call poses them
  float receivesShadows = 1;
};

class DeviceMesh {
 public:
  explicit DeviceMesh(const Model& model);
  // Empty, for a mesh of bare positions that is written anew each frame: enough for depths alone.
  DeviceMesh();

  void Refill(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);

  // Draws a range of the indices for `count` copies in the buffer, from the one at `first`.
  void Draw(std::size_t begin, std::size_t end, const gl::Buffer& copies, std::size_t first,
            std::size_t count) const;

  // Of each limb at rest.
  const Bounds& limbBounds(std::size_t limb) const { return limbBounds_[limb]; }

 private:
  void Lay(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, GLenum usage);

  gl::VertexArray layout_;
  gl::Buffer vertices_;
  gl::Buffer indices_;
  std::vector<Bounds> limbBounds_;
};

}  // namespace engine
