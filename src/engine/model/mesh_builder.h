// Gathers triangles into a Mesh: equal corners become one vertex, and each triangle joins its run.
#pragma once

#include <array>
#include <map>

#include "engine/model/model.h"

namespace engine {

class MeshBuilder {
 public:
  // A triangle with a corner that is not opaque goes among the translucent ones, which cast no shadow.
  void Add(const std::array<Vertex, 3>& corners, bool castsShadow);
  Mesh Finish();

 private:
  using VertexBytes = std::array<std::uint32_t, 10>;

  std::uint32_t IndexOf(const Vertex& vertex);

  Mesh mesh_;
  std::map<VertexBytes, std::uint32_t> known_;
  std::vector<std::uint32_t> shadowless_;
  std::vector<std::uint32_t> translucent_;
};

}  // namespace engine
