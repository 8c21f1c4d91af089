/*
 * Bakes each instance's matrix and colour into copied vertices and sorts the triangles into three
 * runs, joined as casting, solid, then translucent, the order that castingEnd and solidEnd mark in
 * a Mesh.
 */
#include "engine/render/combine_meshes.h"

#include <array>

namespace engine {

Asset<Model> CombineMeshes(std::span<const MeshInstance> instances) {
  auto model = std::make_shared<Model>();
  Mesh& merged = model->mesh;
  std::array<std::vector<std::uint32_t>, 3> runs;
  for (const auto& [source, matrix, color] : instances) {
    const float determinant = glm::determinant(Mat3(matrix));
    // A matrix that flattens the model has no inverse, which the normals below need.
    if (!source || determinant == 0) continue;
    const Mesh& mesh = source->mesh;
    const auto base = static_cast<std::uint32_t>(merged.vertices.size());
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(matrix)));
    for (Vertex vertex : mesh.vertices) {
      vertex.position = TransformPoint(matrix, vertex.position);
      vertex.normal = Normalized(normalMatrix * vertex.normal);
      vertex.color = Color32::From(vertex.color.ToColor() * color);
      vertex.limb = 0;
      merged.bounds.Include(vertex.position);
      merged.vertices.push_back(vertex);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      // A tint with alpha below 1 sends even casting triangles to the last run, so they no longer
      // count as solid.
      auto& run = runs[i >= mesh.solidEnd || color.a < 1 ? 2 : i >= mesh.castingEnd ? 1 : 0];
      // With 100 vertices merged before, the model's corner 2 becomes 102.
      std::array corners{base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]};
      // A mirror turns triangles inside out.
      if (determinant < 0) std::swap(corners[1], corners[2]);
      run.insert(run.end(), corners.begin(), corners.end());
    }
  }
  for (const auto& run : runs) merged.indices.insert(merged.indices.end(), run.begin(), run.end());
  merged.castingEnd = runs[0].size();
  merged.solidEnd = merged.castingEnd + runs[1].size();
  return model;
}

}  // namespace engine
