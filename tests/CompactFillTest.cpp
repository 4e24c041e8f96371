#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/CompactFill.h"

using engine::compactConvexFill;

namespace {

/// A draw list with ImGui's own shared data, as the interface uses it (no ImGui context needed).
struct Canvas {
  ImDrawListSharedData shared;
  ImDrawList list{&shared};

  explicit Canvas(bool antiAliased) {
    shared.SetCircleTessellationMaxError(0.30f);
    shared.ClipRectFullscreen = ImVec4(-8192, -8192, 8192, 8192);
    list._ResetForNewFrame();
    list.Flags = antiAliased ? ImDrawListFlags_AntiAliasedFill : ImDrawListFlags_None;
    list.PushClipRectFullScreen();
    list.PushTextureID(ImTextureID{});
  }
  ImVec2 at(ImDrawIdx i) const { return list.VtxBuffer[i].pos; }
};

double cross(ImVec2 a, ImVec2 b, ImVec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

/// 4 x 4 blocks of pixels that a triangle covers only in part (its edges pass through them): what a
/// software rasteriser pays for on top of the pixels themselves.
int partialBlocks(const Canvas& c, ImDrawIdx ia, ImDrawIdx ib, ImDrawIdx ic) {
  ImVec2 a = c.at(ia), b = c.at(ib), t = c.at(ic);
  double turn = cross(a, b, t);
  if (turn == 0)
    return 0;
  auto inside = [&](double x, double y) {
    ImVec2 p(static_cast<float>(x), static_cast<float>(y));
    double s = turn > 0 ? 1 : -1;
    return s * cross(a, b, p) > 0 && s * cross(b, t, p) > 0 && s * cross(t, a, p) > 0;
  };
  int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, t.x}) / 4)) * 4;
  int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, t.y}) / 4)) * 4;
  int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, t.x})));
  int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, t.y})));
  int partial = 0;
  for (int by = y0; by < y1; by += 4) {
    for (int bx = x0; bx < x1; bx += 4) {
      int covered = 0;
      for (int k = 0; k < 16; ++k) covered += inside(bx + k % 4 + 0.5, by + k / 4 + 0.5) ? 1 : 0;
      if (covered > 0 && covered < 16)
        ++partial;
    }
  }
  return partial;
}

struct Shape {
  std::string name;
  bool antiAliased;
  double mostBlocks;  // the share of the fan's cut blocks the compact fill may cut at most
  std::function<void(ImDrawList&)> draw;
};

std::vector<Shape> shapes() {
  return {
      {"panel", true, 0.65,
       [](ImDrawList& l) {
         l.AddRectFilled({20, 30}, {130, 140}, IM_COL32(40, 40, 40, 200), 12);
       }},
      {"wide button", true, 0.65,
       [](ImDrawList& l) {
         l.AddRectFilled({0, 0}, {300, 60}, IM_COL32(255, 200, 0, 255), 8);
       }},
      {"pill", true, 0.9,
       [](ImDrawList& l) {
         l.AddRectFilled({10, 10}, {210, 18}, IM_COL32(90, 90, 90, 255), 4);
       }},
      {"circle", true, 0.65,
       [](ImDrawList& l) {
         l.AddCircleFilled({50, 50}, 20, IM_COL32(255, 255, 255, 255), 24);
       }},
      {"plain panel", false, 0.65,
       [](ImDrawList& l) {
         l.AddRectFilled({20, 30}, {130, 140}, IM_COL32(40, 40, 40, 200), 12);
       }},
  };
}

// The fill is rejoined into a true triangulation of the same outline: every vertex and the fringe
// untouched, every side of the outline in one triangle, every inner edge in two, all turning the
// outline's way; and its triangles cut far fewer blocks than ImGui's fan (a thin pill is mostly
// edge whichever way it is cut).
TEST(CompactFillTest, RejoinsFillsIntoTheSameOutlineWithFewerCutBlocks) {
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    Canvas c(shape.antiAliased);
    c.list.AddRectFilled({0, 0}, {5, 5}, IM_COL32(1, 2, 3, 255));  // something drawn before it
    int firstVertex = c.list.VtxBuffer.Size, firstIndex = c.list.IdxBuffer.Size;
    shape.draw(c.list);
    std::vector<ImDrawVert> verticesBefore(c.list.VtxBuffer.begin(), c.list.VtxBuffer.end());
    std::vector<ImDrawIdx> before(c.list.IdxBuffer.begin(), c.list.IdxBuffer.end());

    ASSERT_TRUE(compactConvexFill(c.list, firstVertex, firstIndex));

    int added = c.list.VtxBuffer.Size - firstVertex;
    int corners = shape.antiAliased ? added / 2 : added;
    int step = shape.antiAliased ? 2 : 1;
    ASSERT_EQ(c.list.IdxBuffer.Size, static_cast<int>(before.size()));
    ASSERT_EQ(c.list.VtxBuffer.Size, static_cast<int>(verticesBefore.size()));
    for (int i = 0; i < c.list.VtxBuffer.Size; ++i) {
      EXPECT_EQ(c.list.VtxBuffer[i].pos.x, verticesBefore[i].pos.x);
      EXPECT_EQ(c.list.VtxBuffer[i].pos.y, verticesBefore[i].pos.y);
    }
    int fillEnd = firstIndex + 3 * (corners - 2);
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
      if (i < firstIndex || i >= fillEnd) {
        EXPECT_EQ(c.list.IdxBuffer[i], before[i]) << "index " << i;
      }
    }

    ImDrawIdx base = before[firstIndex];
    double outlineTurn = cross(c.at(base), c.at(base + step), c.at(base + 2 * step));
    std::map<std::pair<int, int>, int> edges;  // directed, between corners
    int fanBlocks = 0, compactBlocks = 0;
    for (int i = firstIndex; i < fillEnd; i += 3) {
      ImDrawIdx t[3] = {c.list.IdxBuffer[i], c.list.IdxBuffer[i + 1], c.list.IdxBuffer[i + 2]};
      double turn = cross(c.at(t[0]), c.at(t[1]), c.at(t[2]));
      EXPECT_GE(turn * outlineTurn, 0.0) << "triangle " << (i - firstIndex) / 3 << " turns the other way";
      for (int k = 0; k < 3; ++k) {
        ASSERT_EQ((t[k] - base) % step, 0) << "an outer vertex in the fill";
        edges[{(t[k] - base) / step, (t[(k + 1) % 3] - base) / step}]++;
      }
      compactBlocks += partialBlocks(c, t[0], t[1], t[2]);
      fanBlocks += partialBlocks(c, before[i], before[i + 1], before[i + 2]);
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
      bool side = (edge.first + 1) % corners == edge.second;
      if (!side) {
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "inner edge " << edge.first << "-" << edge.second;
      }
    }
    for (int i = 0; i < corners; ++i) EXPECT_EQ(edges.count({i, (i + 1) % corners}), 1u) << "side " << i;
    EXPECT_LE(compactBlocks, shape.mostBlocks * fanBlocks) << "fan " << fanBlocks << ", compact " << compactBlocks;
  }
}

// Only a fill ImGui has just made in the expected shape is touched.
TEST(CompactFillTest, LeavesAnythingElseAlone) {
  struct Case {
    std::string name;
    std::function<void(ImDrawList&)> draw;
  };
  std::vector<Case> cases = {
      {"nothing", [](ImDrawList&) {}},
      {"square corners",
       [](ImDrawList& l) {
         l.AddRectFilled({0, 0}, {50, 50}, IM_COL32(9, 9, 9, 255));
       }},
      {"outline",
       [](ImDrawList& l) {
         l.AddRect({0, 0}, {50, 50}, IM_COL32(9, 9, 9, 255), 8, 0, 2);
       }},
      {"circle outline",
       [](ImDrawList& l) {
         l.AddCircle({30, 30}, 20, IM_COL32(9, 9, 9, 255), 24, 2);
       }},
      {"two fills",
       [](ImDrawList& l) {
         l.AddRectFilled({0, 0}, {50, 50}, IM_COL32(9, 9, 9, 255), 8);
         l.AddRectFilled({60, 0}, {110, 50}, IM_COL32(9, 9, 9, 255), 8);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Canvas c(true);
    int firstVertex = c.list.VtxBuffer.Size, firstIndex = c.list.IdxBuffer.Size;
    test.draw(c.list);
    std::vector<ImDrawIdx> before(c.list.IdxBuffer.begin(), c.list.IdxBuffer.end());
    EXPECT_FALSE(compactConvexFill(c.list, firstVertex, firstIndex));
    EXPECT_EQ(std::vector<ImDrawIdx>(c.list.IdxBuffer.begin(), c.list.IdxBuffer.end()), before);
  }
}

}  // namespace
