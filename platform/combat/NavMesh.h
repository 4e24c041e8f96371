#pragma once
// NavMesh: where characters can walk, built with Recast from triangles of static geometry and
// searched with Detour. Built once per fight; paths are lists of corner points that keep an
// agent's radius off walls and buildings.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vector3.h"

namespace engine {

class NavMesh {
 public:
  struct Settings {
    float cellSize = 0.3f;     ///< Grid step across the ground (m).
    float cellHeight = 0.2f;   ///< Grid step upwards (m).
    float agentHeight = 1.8f;  ///< Headroom an agent needs (m).
    float agentRadius = 0.4f;  ///< Kept off walls (m).
    float agentClimb = 0.45f;  ///< Highest ledge walked up (m).
    float maxSlope = 45.0f;    ///< Steepest walkable ground (degrees).
  };

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds from a triangle soup (three indices per triangle, either winding) inside the box
  /// `boundsMin`..`boundsMax`. False (and no mesh) when nothing walkable comes of it.
  bool build(const std::vector<Vector3>& vertices, const std::vector<int32_t>& triangles, const Vector3& boundsMin,
             const Vector3& boundsMax, const Settings& settings);
  bool ready() const;
  /// Walkable polygons in the mesh.
  int polygonCount() const;
  /// The corner points of a path from `from` to `to` (first and last included), or empty when
  /// either end is off the mesh. An unreachable goal gives the path to the nearest reachable point.
  std::vector<Vector3> findPath(const Vector3& from, const Vector3& to) const;
  /// The nearest point on the mesh within a few metres of `p`, if any.
  bool nearestPoint(const Vector3& p, Vector3& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
