#pragma once
// A static mesh for roads and terrain, given as scene data: either a triangle list (`vertices` and
// `triangles`) or a height grid (`heights`, `columns` per row, `cellSize` apart), in the object's
// own axes. A height grid lies on the object's X-Z plane starting at its origin: height k belongs to
// column k % columns, row k / columns, at (column × cellSize, height, row × cellSize). Always static.

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  CONVOY_COMPONENT(MeshCollider)
  static void describe(TypeBuilder<MeshCollider>& t) {
    describeCommon(t);
    t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
    t.field("heights", &MeshCollider::heights).field("columns", &MeshCollider::columns);
    t.field("cellSize", &MeshCollider::cellSize);
  }

  std::vector<Vector3> vertices;   ///< Corner points (m).
  std::vector<int32_t> triangles;  ///< Three indices into `vertices` per triangle.
  std::vector<float> heights;      ///< Height grid (m); used instead of the triangle list when set.
  int32_t columns = 0;             ///< Heights per row of the grid (at least 2).
  float cellSize = 1.0f;           ///< Spacing of the grid (m).

  bool staticOnly() const override { return true; }
  ColliderShape shape() const override;
};

}  // namespace engine
