#pragma once
// ImGui fills a convex shape (a rounded panel, a circle) as a fan: every triangle starts at the
// shape's first corner, so most of them are long slivers across the whole shape. A software
// rasteriser pays for every 4 x 4 block of pixels a triangle's edge passes through, and a fan of
// slivers touches the same blocks over and over. The same corners joined differently (a big
// middle piece, then ever smaller caps towards the outline) cover the same pixels, each once,
// with far fewer blocks cut by an edge.

struct ImDrawList;

namespace engine {

/// Rejoins the corners of the convex fill ImGui has just added to `list` (its vertices from
/// `firstVertex` on, its indices from `firstIndex` on), anti-aliased or not, so that the fill is
/// made of compact triangles; the outline's fringe and every vertex stay as they are. Anything
/// that is not one such fill is left alone. Returns whether the triangles were rejoined.
bool compactConvexFill(ImDrawList& list, int firstVertex, int firstIndex);

}  // namespace engine
