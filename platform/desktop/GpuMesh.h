#pragma once
// Triangles on the graphics card: a vertex array with its vertex and index buffers, filled once
// from MeshData. Also keeps the bounding box of its positions for culling.

#include <cstdint>

#include "platform/core/Vector3.h"
#include "platform/desktop/GlHandle.h"
#include "platform/render/MeshData.h"

namespace engine {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  void draw() const;
  /// Draws the triangles from the given one (in index order) to the last.
  void drawFrom(std::size_t firstTriangle) const;
  const Vector3& boundsMin() const { return min_; }
  const Vector3& boundsMax() const { return max_; }
  std::size_t triangles() const { return count_ / 3; }

 private:
  GlVertexArray vao_;
  GlBuffer vertices_;
  GlBuffer indices_;
  GLsizei count_ = 0;
  Vector3 min_, max_;
};

}  // namespace engine
