/*
 * Copies a mesh into OpenGL buffers once, then draws it, whole or from a chosen triangle on,
 * through the layout stored in its vertex array. A GL context must be current.
 */
#include "platform/desktop/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine {

GpuMesh::GpuMesh(const MeshData& mesh)
    : vao_(gl::genVertexArray()), vertices_(gl::genBuffer()), indices_(gl::genBuffer()),
      count_(static_cast<GLsizei>(mesh.indices.size())) {
  if (!mesh.vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    min_ = max_ = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
      min_ = {std::min(min_.x, v.position.x), std::min(min_.y, v.position.y), std::min(min_.z, v.position.z)};
      max_ = {std::max(max_.x, v.position.x), std::max(max_.y, v.position.y), std::max(max_.z, v.position.z)};
    }
  }
  // Bound first, because it records the attribute layout and the index buffer set below;
  // drawFrom() then binds nothing else.
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
  glEnableVertexAttribArray(3);
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, rgba)));
  glBindVertexArray(0);
}

void GpuMesh::draw() const { drawFrom(0); }

void GpuMesh::drawFrom(std::size_t firstTriangle) const {
  // Stops an empty mesh too. With 36 indices, triangle 10 starts at index 30: the last 6 indices
  // are drawn, from byte offset 120.
  if (firstTriangle >= triangles()) return;
  glBindVertexArray(vao_.get());
  std::size_t first = firstTriangle * 3;
  glDrawElements(GL_TRIANGLES, count_ - static_cast<GLsizei>(first), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace engine
