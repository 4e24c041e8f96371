#include "platform/desktop/CompactFill.h"

#include <imgui.h>

namespace engine {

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
  // The fan's n - 2 triangles rewritten in place, corners in the outline's order (taken modulo
  // n), so that every triangle turns the way the outline does.
  int k = 0;
  auto corner = [&](int c) { idx[k++] = static_cast<ImDrawIdx>(base + step * (c % n)); };
  auto triangle = [&](int a, int b, int c) {
    corner(a);
    corner(b);
    corner(c);
  };
  // The corners a .. b as a cap: the triangle to its middle corner, then the caps either side.
  auto cap = [&](auto& self, int a, int b) -> void {
    if (b - a < 2) return;
    int m = (a + b) / 2;
    triangle(a, m, b);
    self(self, a, m);
    self(self, m, b);
  };
  // Up to four corners spread evenly round the outline make the middle piece.
  int anchors[4];
  int count = n < 8 ? 3 : 4;
  for (int j = 0; j < count; ++j) anchors[j] = count == 3 ? n * j / 3 : n * (2 * j + 1) / 8;
  for (int j = 1; j + 1 < count; ++j) triangle(anchors[0], anchors[j], anchors[j + 1]);
  for (int j = 0; j < count; ++j) cap(cap, anchors[j], j + 1 < count ? anchors[j + 1] : anchors[0] + n);
  return true;
}

}  // namespace engine
