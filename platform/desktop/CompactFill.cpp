#include "platform/desktop/CompactFill.h"

#include <vector>

#include <imgui.h>

namespace engine {
namespace {

struct Triangle {
  int a, b, c;
};

/// The corners a .. b of the outline (b may pass the end: taken modulo n) as a cap: the triangle
/// to its middle corner, then the two smaller caps on either side of it.
void joinCap(int a, int b, std::vector<Triangle>& out) {
  if (b - a < 2) return;
  int m = (a + b) / 2;
  out.push_back({a, m, b});
  joinCap(a, m, out);
  joinCap(m, b, out);
}

/// The n - 2 triangles of a convex outline of n corners: up to four corners spread evenly round
/// it make the middle piece, and the caps between them are split in halves. Corners are given in
/// the outline's order, so every triangle turns the way the outline does.
std::vector<Triangle> compactTriangles(int n) {
  std::vector<Triangle> out;
  std::vector<int> anchors;
  if (n < 8) {
    anchors = {0, n / 3, 2 * n / 3};
  } else {
    for (int j = 0; j < 4; ++j) anchors.push_back(n * (2 * j + 1) / 8);
  }
  for (std::size_t j = 1; j + 1 < anchors.size(); ++j) out.push_back({anchors[0], anchors[j], anchors[j + 1]});
  for (std::size_t j = 0; j < anchors.size(); ++j) {
    int a = anchors[j];
    int b = j + 1 < anchors.size() ? anchors[j + 1] : anchors[0] + n;
    joinCap(a, b, out);
  }
  for (Triangle& t : out) t = {t.a % n, t.b % n, t.c % n};
  return out;
}

}  // namespace

bool compactConvexFill(ImDrawList& list, int firstVertex, int firstIndex) {
  const int vertices = list.VtxBuffer.Size - firstVertex;
  const int indices = list.IdxBuffer.Size - firstIndex;
  if (vertices < 5 || indices < 9 || firstVertex < 0 || firstIndex < 0) return false;
  // Anti-aliased: an inner and an outer vertex per corner, the inner fan first, then two
  // triangles of fringe per side. Plain: one vertex per corner and the fan alone.
  int n = 0, step = 0;
  if (vertices % 2 == 0 && indices == 9 * (vertices / 2) - 6) {
    n = vertices / 2;
    step = 2;
  } else if (indices == 3 * (vertices - 2)) {
    n = vertices;
    step = 1;
  } else {
    return false;
  }
  if (n < 5) return false;
  ImDrawIdx* idx = list.IdxBuffer.Data + firstIndex;
  const ImDrawIdx base = idx[0];
  for (int i = 2; i < n; ++i) {
    const ImDrawIdx* t = idx + 3 * (i - 2);
    if (t[0] != base || t[1] != base + step * (i - 1) || t[2] != base + step * i) return false;
  }
  int k = 0;
  for (const Triangle& t : compactTriangles(n)) {
    idx[k++] = static_cast<ImDrawIdx>(base + step * t.a);
    idx[k++] = static_cast<ImDrawIdx>(base + step * t.b);
    idx[k++] = static_cast<ImDrawIdx>(base + step * t.c);
  }
  return true;
}

}  // namespace engine
