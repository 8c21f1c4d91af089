/*
 * Lays vertices, indices and per-copy attributes out in one vertex array, so that Draw can repeat
 * a range of triangles many times in one call. The constructors and Refill fill the buffers; Draw
 * points the per-copy attributes at the caller's buffer anew each time.
 */
#include "engine/render/device_mesh.h"

namespace engine {
namespace {

// Attributes 0 to 4 advance by vertex; 5 to 9 advance by copy and together hold a MeshCopy: three
// matrix rows, the colour, then its last two floats.
constexpr GLuint kFirstCopyAttribute = 5;
constexpr GLuint kAttributeCount = 10;

}  // namespace

DeviceMesh::DeviceMesh(const Model& model) : limbBounds_(model.limbs.size()) {
  for (const Vertex& vertex : model.mesh.vertices) limbBounds_.at(vertex.limb).Include(vertex.position);
  Lay(model.mesh.vertices, model.mesh.indices, GL_STATIC_DRAW);
}

DeviceMesh::DeviceMesh() {
  layout_.Bind();
  vertices_.Fill(GL_ARRAY_BUFFER, std::span<const Vec3>(), GL_STREAM_DRAW);
  indices_.Fill(GL_ELEMENT_ARRAY_BUFFER, std::span<const std::uint32_t>(), GL_STREAM_DRAW);
  // Only positions are fed here; attributes 1 to 4 stay disabled.
  gl::Attribute(0, 3, GL_FLOAT, sizeof(Vec3), 0);
  for (GLuint i = kFirstCopyAttribute; i < kAttributeCount; ++i) glVertexAttribDivisor(i, 1);
  glBindVertexArray(0);
}

void DeviceMesh::Refill(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
  layout_.Bind();
  vertices_.Fill(GL_ARRAY_BUFFER, positions, GL_STREAM_DRAW);
  indices_.Fill(GL_ELEMENT_ARRAY_BUFFER, indices, GL_STREAM_DRAW);
  glBindVertexArray(0);
}

void DeviceMesh::Lay(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
  layout_.Bind();
  vertices_.Fill(GL_ARRAY_BUFFER, vertices, usage);
  indices_.Fill(GL_ELEMENT_ARRAY_BUFFER, indices, usage);
  gl::Attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  gl::Attribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
  gl::Attribute(2, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  gl::Attribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color), true);
  // Attribute 4 reads limb and flags as two neighbouring bytes.
  static_assert(offsetof(Vertex, flags) == offsetof(Vertex, limb) + 1);
  gl::Attribute(4, 2, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, limb));
  for (GLuint i = kFirstCopyAttribute; i < kAttributeCount; ++i) glVertexAttribDivisor(i, 1);
  // Unbound, so that a later binding of an index buffer cannot change this vertex array.
  glBindVertexArray(0);
}

void DeviceMesh::Draw(std::size_t begin, std::size_t end, const gl::Buffer& copies, std::size_t first,
                      std::size_t count) const {
  layout_.Bind();
  // OpenGL ES 3.0 cannot start at a later instance, so the attributes move there instead.
  glBindBuffer(GL_ARRAY_BUFFER, copies.id());
  for (GLuint i = kFirstCopyAttribute; i < kAttributeCount; ++i) {
    // Each attribute takes four floats but the last, which takes two. With `first` 10, attribute 6
    // begins 16 bytes into the eleventh copy.
    gl::Attribute(i, i + 1 < kAttributeCount ? 4 : 2, GL_FLOAT, sizeof(MeshCopy),
                  first * sizeof(MeshCopy) + (i - kFirstCopyAttribute) * sizeof(Vec4));
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - begin), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(begin * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(count));
}

}  // namespace engine
