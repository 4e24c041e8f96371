#pragma once
// Takes out of baked scenery what nobody can see: the parts of triangles that lie inside a closed
// opaque solid (a box or a wedge of a renderer that stands still). Houses pushed into one another,
// a wall sunk into a kerb, a crate in a crate: a software rasteriser pays for every one of those
// hidden pixels it is handed, even those that fail the depth test, so a town whose blocks overlap
// costs many times what it shows.
//
// Only what lies at least kInset inside a solid goes, so where a wall leaves a solid its kept part
// still reaches a little way in, behind the solid's face, and the seam shows no crack. A face is
// never inside its own solid: it lies on that solid's surface, kInset outside what counts as
// inside. Cutting needs a flat polygon (its vertices share a normal, so its pieces light exactly
// as the whole did): a rectangle (a box face) is cut at once by every solid standing square to it,
// on a grid of their edges, into as few rectangles as the grid allows; anything else is cut solid
// by solid along the solid's faces into convex pieces. The pieces of one polygon reach kOverlap
// over one another along their cuts, so no pixel falls between them. A polygon that is not flat
// goes only when it lies inside a solid whole. A cut that adds triangles is made only when it
// takes out enough area to pay for them.
//
// What a camera sees from outside every solid is unchanged. From inside one (through a wall) it
// sees less clutter than before.
//
// A cover is a flat upward face lying over the ground a few centimetres up (a yard's concrete, a
// road's asphalt): an upward face under it, less than kCoverGap below, is seen from above only
// through the cover's edge, so what lies under it kInset inside its edges goes too. Where that
// cut runs, a skirt of the lower face (its colour, its normal, so it lights alike) stands from it
// up to the cover, and a glance under the cover's edge meets the same colour it met before. Where
// the lower face itself ends under the cover, a glance could pass over its end: the cut stops
// short of that end by as far as a glance of at least kGlance reaches. A face is not cut under a
// cover where another cover lies between the two under the cover's edges, nor around there.

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"

namespace engine {

class MeshRenderer;

class HiddenSurfaces {
 public:
  /// How deep inside a solid a point must lie to be taken out, in metres.
  static constexpr float kInset = 0.02f;
  /// How far the pieces of a cut polygon reach over one another, in metres.
  static constexpr float kOverlap = 0.01f;
  /// A cut that adds triangles is made only if it takes out this much area (square metres) for
  /// each: a software rasteriser pays for a triangle about what it pays for a hundred pixels or
  /// so, and a square metre is that many pixels only nearby.
  static constexpr float kAreaPerTriangle = 4.0f;
  /// How far under a cover an upward face may lie to be taken out, in metres.
  static constexpr float kCoverGap = 0.1f;
  /// The shallowest glance (drop per metre) kept exact under a cover's edge: from a camera 1.5 m
  /// up, ground 75 m away, where a 3 cm gap is a fifth of a pixel high.
  static constexpr float kGlance = 0.02f;

  /// Adds the solids of `renderer`'s opaque boxes and wedges, placed by `world`.
  void addRenderer(const MeshRenderer& renderer, const Matrix4& world);
  /// Adds one solid: a box or a wedge placed by `m` (any other shape, or a flat one, adds none).
  void addSolid(MeshShape shape, const Matrix4& m);
  /// Whether `renderer` has an opaque plane, which addCovers would add.
  static bool hasCovers(const MeshRenderer& renderer);
  /// Adds the covers of `renderer`'s opaque planes, placed by `world`.
  void addCovers(const MeshRenderer& renderer, const Matrix4& world);
  /// Adds one cover: the plane placed by `m`, if it faces up and stands square to the world's axes.
  void addCover(const Matrix4& m);
  /// Solids and covers together.
  std::size_t solids() const { return solids_.size(); }

  /// Takes out of `mesh` what lies inside the solids. What is kept stays in its order.
  void carve(MeshData& mesh, float areaPerTriangle = kAreaPerTriangle) const;

 private:
  struct Plane {
    Vector3 normal;    // outward, unit length
    float offset = 0;  // distance(p) > 0: p is outside (the face moved in by kInset)
    float distance(const Vector3& p) const { return dot(normal, p) - offset; }
  };
  struct Box {
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    void add(const Vector3& p);
    bool meets(const Box& o) const;
    bool holds(const Box& o) const;
  };
  struct Solid {
    std::array<Plane, 6> planes;
    int count = 0;
    bool square = false;  // a box standing square to the world's axes: its inside is `inner`
    Box inner;
    bool cover = false;  // a cover at height `top` (always square); it hides only upward faces
    float top = 0;
  };
  /// A convex polygon of a few corners, held in place (cutting makes and drops very many).
  class Polygon {
   public:
    static constexpr std::size_t kMostCorners = 12;
    Polygon() = default;
    Polygon(std::initializer_list<MeshVertex> corners) {
      for (const MeshVertex& c : corners) push_back(c);
    }
    std::size_t size() const { return size_; }
    void push_back(const MeshVertex& v) { corners_[size_++] = v; }
    const MeshVertex& operator[](std::size_t i) const { return corners_[i]; }
    const MeshVertex* begin() const { return corners_.data(); }
    const MeshVertex* end() const { return corners_.data() + size_; }

   private:
    std::array<MeshVertex, kMostCorners> corners_;
    std::size_t size_ = 0;
  };
  using CellKey = int64_t;
  static constexpr float kCell = 4.0f;  // side of the ground cells solids are filed under

  /// Calls `visit` with each solid filed under a ground cell that `box` reaches (one filed under
  /// several of them, once for each) until it returns false; false if it did.
  template <class Visit>
  bool forEachFiled(const Box& box, Visit&& visit) const {
    auto cell = [](float v) { return static_cast<long>(std::floor(v / kCell)); };
    for (long x = cell(box.lo.x); x <= cell(box.hi.x); ++x) {
      for (long z = cell(box.lo.z); z <= cell(box.hi.z); ++z) {
        auto found = cells_.find(cellKey(x, z));
        if (found == cells_.end()) continue;
        for (uint32_t i : found->second) {
          if (!visit(i)) return false;
        }
      }
    }
    return true;
  }
  /// Files `s` (whose box is `box`) under the ground cells it stands on; one over more than
  /// kMostCells is left out.
  void file(const Solid& s, const Box& box);
  /// Appends to `zones` where another cover lies between `floor` and the cover `cover`, under its
  /// edges or near enough inside them that a glance in under them could pass over it. Where a
  /// glance in under the edges could land on that cover, the floor has no skirt (it would stop
  /// the glance short, or rise through that cover), and where a glance coming in there could land,
  /// the floor is not cut for `cover`.
  void coversBetween(uint32_t cover, float floor, std::vector<Box>& zones) const;
  /// Cuts `poly` by the `near` solids into `pieces` (what shows); false if it stays whole.
  bool carvePolygon(const Polygon& poly, const std::vector<uint32_t>& near, float areaPerTriangle,
                    std::vector<Polygon>& pieces) const;
  /// Cuts `quad` (a rectangle) by those of the `near` solids that stand square to it, appending
  /// what shows to `out` and adding the area hidden to `removed`; the others go to `others`.
  /// False if none of them hides any of it.
  bool carveRectangle(const Polygon& quad, const std::vector<uint32_t>& near, std::vector<uint32_t>& others,
                      std::vector<Polygon>& out, float& removed) const;
  /// Appends to `out` the parts of `piece` outside `solid`, adding the area inside to `removed`;
  /// false if `piece` is untouched.
  static bool cut(const Polygon& piece, bool flat, const Solid& solid, std::vector<Polygon>& out, float& removed);
  /// The two triangles from `indices[t]` on as one polygon, if they make a flat parallelogram.
  static std::optional<Polygon> quadOf(const MeshData& mesh, const std::vector<uint32_t>& indices, std::size_t t);
  static CellKey cellKey(long x, long z) { return static_cast<int64_t>(static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

  std::vector<Solid> solids_;
  std::vector<Box> boxes_;  // around each solid
  std::unordered_map<CellKey, std::vector<uint32_t>> cells_;
};

}  // namespace engine
