/*
 * Builds the mesh shape from the height grid when `heights` is filled, otherwise from the triangle
 * list as given.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  if (heights.empty()) {
    s.vertices = vertices;
    s.triangles = triangles;
    return s;
  }
  // Also keeps a zero out of the division below.
  if (columns < 2) return s;
  const auto cols = static_cast<std::size_t>(columns);
  // Rounds down, so an incomplete last row is dropped: 11 heights in 4 columns give 2 rows.
  const std::size_t rows = heights.size() / cols;
  if (rows < 2) return s;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      s.vertices.push_back({static_cast<float>(c) * cellSize, heights[r * cols + c], static_cast<float>(r) * cellSize});
    }
  }
  // Two triangles per cell.
  for (std::size_t r = 0; r + 1 < rows; ++r) {
    for (std::size_t c = 0; c + 1 < cols; ++c) {
      auto i = static_cast<int32_t>(r * cols + c);
      auto right = i + 1;
      auto below = static_cast<int32_t>(i + columns);
      // With 3 columns, cell 0 gives (0, 3, 1) and (1, 3, 4), both wound to face up.
      s.triangles.insert(s.triangles.end(), {i, below, right, right, below, below + 1});
    }
  }
  return s;
}

}  // namespace engine
