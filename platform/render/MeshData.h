#pragma once
// Triangles ready for the graphics card: positions, normals, texture coordinates and a colour per
// vertex. Front faces wind so that cross(b - a, c - a) points out of the surface. A vertex with a
// zero normal is unlit.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  float u = 0.0f;
  float v = 0.0f;
  uint32_t rgba = 0xffffffffu;  ///< Red in the lowest byte.
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  bool empty() const { return indices.empty(); }
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

/// A colour as four bytes, red lowest (the byte order of an RGBA texture in memory).
uint32_t packColor(const Color& c);

}  // namespace engine
