/*
 * Turns loose triangles into an indexed mesh. Add files each one under the casting, shadowless or
 * translucent run and replaces its corners by vertex numbers, and Finish joins the runs in that
 * order.
 */
#include "engine/model/mesh_builder.h"

#include <bit>

namespace engine {

void MeshBuilder::Add(const std::array<Vertex, 3>& corners, bool castsShadow) {
  const bool solid = std::ranges::all_of(corners, [](const Vertex& corner) { return corner.color.a == 255; });
  std::vector<std::uint32_t>& run = !solid ? translucent_ : castsShadow ? mesh_.indices : shadowless_;
  for (const Vertex& corner : corners) run.push_back(IndexOf(corner));
}

std::uint32_t MeshBuilder::IndexOf(const Vertex& vertex) {
  // Adding zero makes -0 and 0 the same.
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value + 0.0f); };
  const VertexBytes key{bits(vertex.position.x),
                        bits(vertex.position.y),
                        bits(vertex.position.z),
                        bits(vertex.normal.x),
                        bits(vertex.normal.y),
                        bits(vertex.normal.z),
                        bits(vertex.uv.x),
                        bits(vertex.uv.y),
                        std::bit_cast<std::uint32_t>(vertex.color),
                        static_cast<std::uint32_t>(vertex.limb << 8 | vertex.flags)};
  // The number offered is the one a new vertex will get, so it is taken before the push_back
  // below. For a known key the map keeps the earlier number and ignores the offer.
  const auto [entry, isNew] = known_.try_emplace(key, static_cast<std::uint32_t>(mesh_.vertices.size()));
  if (isNew) {
    mesh_.vertices.push_back(vertex);
    mesh_.bounds.Include(vertex.position);
  }
  return entry->second;
}

Mesh MeshBuilder::Finish() {
  // Each end is noted before the next run goes in: 6 casting, 3 shadowless and 3 translucent
  // indices give ends of 6 and 9.
  mesh_.castingEnd = mesh_.indices.size();
  mesh_.indices.insert(mesh_.indices.end(), shadowless_.begin(), shadowless_.end());
  mesh_.solidEnd = mesh_.indices.size();
  mesh_.indices.insert(mesh_.indices.end(), translucent_.begin(), translucent_.end());
  // A model keeps its mesh for as long as it lives, without the room that growing left over.
  mesh_.vertices.shrink_to_fit();
  mesh_.indices.shrink_to_fit();
  return std::move(mesh_);
}

}  // namespace engine
