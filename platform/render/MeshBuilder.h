#pragma once
// Makes the triangles of primitive shapes and of whole mesh renderers, in any space a matrix
// gives. The static batches of the renderer and its per-object meshes both come from here.

#include <functional>

#include "platform/core/Vector2.h"

#include "platform/render/Material.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"

namespace engine {

class MeshRenderer;

class MeshBuilder {
 public:
  /// Appends `shape`, placed by `m`, in one colour; `lit` false gives zero normals. With a
  /// surface's size (metres of one repeat), each face's texture coordinates run over the whole
  /// number of repeats nearest to its size as placed; otherwise from 0 to 1 over each face.
  static void addShape(MeshData& out, MeshShape shape, const Matrix4& m, const Color& color, bool lit = true,
                       const Vector2* surfaceSize = nullptr);
  /// Appends every part of `renderer` (or its one shape) whose material `accept` takes, placed by
  /// `m` (the renderer's world matrix, or the identity for its own space).
  static void addRenderer(MeshData& out, const MeshRenderer& renderer, const Matrix4& m,
                          const std::function<bool(const Material&)>& accept);
};

}  // namespace engine
