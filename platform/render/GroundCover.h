#pragma once
// Where the baked ground closes the view below the horizon. The sky dome is drawn behind
// everything, so wherever the ground lies in front of it a software rasteriser still pays for
// every hidden sky pixel it is handed; from a camera a few metres over a wide flat floor that is
// most of the screen under the horizon. This knows, from the ground's own triangles, how steeply
// a camera must look down before every view ray meets the floor, so that the dome below that can
// be left out without a pixel changing.
//
// The floor is the lowest upward-facing opaque triangle over each point. It is sampled on a
// lattice (kCell / kSteps apart) into cells; a cell counts only if the floor over all of its
// lattice points is there and at one height. Around the camera, the cells of that same height
// reach out some radius R in every direction: a ray going down from above the floor cannot leave
// that disk without first coming down to the floor's height, and there the floor is under it.
// Anything built on the floor (roads, houses) only hides more.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/render/MeshData.h"

namespace engine {

class GroundCover {
 public:
  /// Side of a cell, in metres (wider for a ground bigger than kMostCells across).
  static constexpr float kCell = 4.0f;
  /// Lattice steps per cell side: the floor is looked for every kCell / kSteps metres.
  static constexpr int kSteps = 4;
  static constexpr int kMostCells = 256;
  /// Floors closer in height than this count as one.
  static constexpr float kLevel = 0.001f;

  /// Learns the floor from `meshes`: opaque triangles in world coordinates.
  void build(const std::vector<const MeshData*>& meshes);
  void clear();
  bool empty() const { return height_.empty(); }

  /// The elevation (radians, below zero) under which every ray from `eye` meets the floor no
  /// farther than `reach` metres away, and at least `clearance` metres below the eye. Nothing when
  /// that cannot be promised (the eye is not over a known flat floor, or too close to it).
  std::optional<float> closedBelow(const Vector3& eye, float clearance, float reach) const;

 private:
  std::size_t at(int i, int k) const { return static_cast<std::size_t>(k) * nx_ + i; }

  float x0_ = 0, z0_ = 0, cell_ = kCell;
  int nx_ = 0, nz_ = 0;
  // Per cell: the floor's height, or NaN where the cell has no single flat floor.
  std::vector<float> height_;
  // Per cell: how many rings of cells around it are of its own floor before another one, a gap or
  // the edge of what is known.
  std::vector<int32_t> reach_;
};

}  // namespace engine
