#include "platform/render/GroundCover.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace engine {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// A lattice point this close outside a triangle's edge still counts as under it, so that two
// triangles sharing an edge leave no uncovered line between them.
constexpr float kEdgeSlack = 1e-4f;

/// Twice the signed area of (a, b, p) seen from above.
float across(const Vector3& a, const Vector3& b, const Vector3& p) {
  return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

}  // namespace

void GroundCover::clear() {
  height_.clear();
  reach_.clear();
  nx_ = nz_ = 0;
}

void GroundCover::build(const std::vector<const MeshData*>& meshes) {
  clear();
  struct Triangle {
    Vector3 a, b, c;
  };
  std::vector<Triangle> up;
  float minX = kNone, minZ = kNone, maxX = -kNone, maxZ = -kNone;
  for (const MeshData* mesh : meshes) {
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
      const Vector3& a = mesh->vertices[mesh->indices[t]].position;
      const Vector3& b = mesh->vertices[mesh->indices[t + 1]].position;
      const Vector3& c = mesh->vertices[mesh->indices[t + 2]].position;
      // Only a face turned up stops a ray coming down; one seen from behind is culled.
      Vector3 n = cross(b - a, c - a);
      if (!(n.y > 1e-6f * n.length())) continue;
      up.push_back({a, b, c});
      minX = std::min({minX, a.x, b.x, c.x});
      maxX = std::max({maxX, a.x, b.x, c.x});
      minZ = std::min({minZ, a.z, b.z, c.z});
      maxZ = std::max({maxZ, a.z, b.z, c.z});
    }
  }
  if (up.empty() || !std::isfinite(maxX - minX) || !std::isfinite(maxZ - minZ)) return;
  cell_ = std::max(kCell, std::max(maxX - minX, maxZ - minZ) / kMostCells);
  x0_ = std::floor(minX / cell_) * cell_;
  z0_ = std::floor(minZ / cell_) * cell_;
  nx_ = std::max(1, static_cast<int>(std::ceil((maxX - x0_) / cell_)));
  nz_ = std::max(1, static_cast<int>(std::ceil((maxZ - z0_) / cell_)));

  // The lowest floor over each lattice point.
  const float step = cell_ / kSteps;
  const int lx = nx_ * kSteps + 1, lz = nz_ * kSteps + 1;
  std::vector<float> lowest(static_cast<std::size_t>(lx) * lz, kNone);
  for (const Triangle& t : up) {
    float area = across(t.a, t.b, t.c);
    if (std::abs(area) < 1e-12f) continue;
    // Slack per edge in the units of the edge functions (a distance times the edge's length).
    float slackA = kEdgeSlack * (t.c - t.b).length(), slackB = kEdgeSlack * (t.a - t.c).length(),
          slackC = kEdgeSlack * (t.b - t.a).length();
    int i0 = std::max(0, static_cast<int>(std::ceil((std::min({t.a.x, t.b.x, t.c.x}) - kEdgeSlack - x0_) / step)));
    int i1 = std::min(lx - 1, static_cast<int>(std::floor((std::max({t.a.x, t.b.x, t.c.x}) + kEdgeSlack - x0_) / step)));
    int k0 = std::max(0, static_cast<int>(std::ceil((std::min({t.a.z, t.b.z, t.c.z}) - kEdgeSlack - z0_) / step)));
    int k1 = std::min(lz - 1, static_cast<int>(std::floor((std::max({t.a.z, t.b.z, t.c.z}) + kEdgeSlack - z0_) / step)));
    float sign = area > 0 ? 1.0f : -1.0f;
    for (int k = k0; k <= k1; ++k) {
      for (int i = i0; i <= i1; ++i) {
        Vector3 p{x0_ + static_cast<float>(i) * step, 0, z0_ + static_cast<float>(k) * step};
        float wa = sign * across(t.b, t.c, p), wb = sign * across(t.c, t.a, p), wc = sign * across(t.a, t.b, p);
        if (wa < -slackA || wb < -slackB || wc < -slackC) continue;
        float sum = wa + wb + wc;
        float y = (t.a.y * wa + t.b.y * wb + t.c.y * wc) / sum;
        float& low = lowest[static_cast<std::size_t>(k) * lx + i];
        low = std::min(low, y);
      }
    }
  }

  // A cell's floor: the same height under all of its lattice points.
  height_.assign(static_cast<std::size_t>(nx_) * nz_, std::numeric_limits<float>::quiet_NaN());
  for (int k = 0; k < nz_; ++k) {
    for (int i = 0; i < nx_; ++i) {
      float lo = kNone, hi = -kNone;
      for (int dk = 0; dk <= kSteps; ++dk) {
        for (int di = 0; di <= kSteps; ++di) {
          float y = lowest[static_cast<std::size_t>(k * kSteps + dk) * lx + i * kSteps + di];
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
      }
      if (hi != kNone && hi - lo <= kLevel) height_[at(i, k)] = lo;
    }
  }

  // Rings of cells of one floor around each cell: none for a cell with no floor or next to another
  // floor (or the edge); one more for each ring of those further in.
  reach_.assign(height_.size(), -1);
  std::deque<std::pair<int, int>> todo;
  auto same = [&](int i, int k, float y) {
    return i >= 0 && k >= 0 && i < nx_ && k < nz_ && std::abs(height_[at(i, k)] - y) <= kLevel;
  };
  for (int k = 0; k < nz_; ++k) {
    for (int i = 0; i < nx_; ++i) {
      float y = height_[at(i, k)];
      bool edge = std::isnan(y);
      for (int dk = -1; dk <= 1 && !edge; ++dk) {
        for (int di = -1; di <= 1 && !edge; ++di) edge = !same(i + di, k + dk, y);
      }
      if (edge) {
        reach_[at(i, k)] = 0;
        todo.emplace_back(i, k);
      }
    }
  }
  while (!todo.empty()) {
    auto [i, k] = todo.front();
    todo.pop_front();
    for (int dk = -1; dk <= 1; ++dk) {
      for (int di = -1; di <= 1; ++di) {
        int ni = i + di, nk = k + dk;
        if (ni < 0 || nk < 0 || ni >= nx_ || nk >= nz_ || reach_[at(ni, nk)] >= 0) continue;
        reach_[at(ni, nk)] = reach_[at(i, k)] + 1;
        todo.emplace_back(ni, nk);
      }
    }
  }
}

std::optional<float> GroundCover::closedBelow(const Vector3& eye, float clearance, float reach) const {
  if (empty()) return std::nullopt;
  float fx = (eye.x - x0_) / cell_, fz = (eye.z - z0_) / cell_;
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(nx_) && fz < static_cast<float>(nz_))) return std::nullopt;
  int i = static_cast<int>(fx), k = static_cast<int>(fz);
  float floor = height_[at(i, k)];
  if (std::isnan(floor)) return std::nullopt;
  float above = eye.y - floor;
  if (!(above >= clearance) || !(above < reach)) return std::nullopt;
  // The floor reaches this far from the eye in every direction: the rings of its cells around the
  // eye's cell, and the part of the eye's own cell on its nearest side.
  float ownX = std::min(fx - static_cast<float>(i), static_cast<float>(i + 1) - fx);
  float ownZ = std::min(fz - static_cast<float>(k), static_cast<float>(k + 1) - fz);
  float radius = (static_cast<float>(reach_[at(i, k)]) + std::min(ownX, ownZ)) * cell_;
  if (!(radius > 0)) return std::nullopt;
  // Steep enough to come down to the floor inside that disk, and to meet it within reach.
  return -std::max(std::atan2(above, radius), std::asin(above / reach));
}

}  // namespace engine
