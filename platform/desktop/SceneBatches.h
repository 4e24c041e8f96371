#pragma once
// Keeps the graphics-card copies of every mesh renderer of the running scenes, so that a frame
// costs few draw calls. A renderer that has not moved or changed for a while is baked, in world
// space, into the static batch of its patch of ground (one mesh per texture and transparency);
// when it moves, changes or goes away, it leaves the batch, which is rebuilt, and draws on its
// own until it settles again (after twice as long each time, so that a door that keeps opening
// does not rebuild its patch over and over). A frame bakes patches for kJoinsPerFrame settling
// renderers at most (a crowded patch a few of its cells at a time, its old batch drawn until the
// last is baked); the others draw on their own until a later frame bakes theirs. Renderers
// drawing on their own keep one mesh of their own space and are placed by their world matrix. Whatever is wider than two patches (the
// ground, a road) is batched on its own and drawn after the rest, so that what stands on it hides
// its pixels before a software rasteriser shades them; the rest draws nearest first for the same
// reason (see-through things farthest first, so that they blend over what is behind them). Ties
// go by scene order, so that frames come out the same every run. A renderer whose transform and
// renderer have not changed since the last frame (their change counters say so) costs a frame no
// more than two comparisons, and batched ones stay out of the per-frame drawing.
//
// A crowded patch (a town block) is cut into cells of its own, so that what is out of view or
// behind the nearer cells can be left out. When there is much standing in view, the cells hidden
// in the last frame are only tested this frame: their boxes are drawn, unseen, against what the
// others left in the depth buffer, and a cell is drawn only when some pixel of its box passed.
// Nothing inside a box can come closer than the box, so what is left out could not have shown.
//
// The wide things are cut where any batched flat cover lies on them (the ground under a yard or
// a road; see HiddenSurfaces), so they are rebuilt when a batched cover comes, goes or changes.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/desktop/GlHandle.h"
#include "platform/render/GroundCover.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4.h"

namespace engine {

class Engine;
class Frustum;
class GpuMesh;
class HiddenSurfaces;
class MeshRenderer;

class SceneBatches {
 public:
  /// What one draw needs besides the mesh: where it goes and the texture it uses ("" for none;
  /// kWater for a water surface, kSurface and its file for a surface).
  using Prepare = std::function<void(const Matrix4& model, const std::string& texture)>;
  /// The texture name a draw of water surfaces goes by: no file has it.
  static constexpr const char* kWater = "#water";
  /// What the texture name of a material's surface starts with (no file's name does).
  static constexpr std::string_view kSurface = "#surface:";
  /// The texture a material's triangles are drawn with: its own, kWater, or its surface.
  static std::string textureOf(const Material& m) {
    if (m.water) return kWater;
    if (!m.texture.empty() || m.surface.empty()) return m.texture.path;
    return std::string(kSurface) + m.surface.path;
  }
  struct Stats {
    int staticRenderers = 0;
    int ownRenderers = 0;
    int drawCalls = 0;
    int rebuiltPatches = 0;
    int testedCells = 0;  // hidden in the last frame, their boxes tested in this one
    int hiddenCells = 0;  // ... and still hidden, so not drawn
  };

  SceneBatches();
  ~SceneBatches();
  SceneBatches(const SceneBatches&) = delete;
  SceneBatches& operator=(const SceneBatches&) = delete;

  /// Brings the batches up to date with the renderers of `engine`'s scenes.
  /// `view` (when given) is the camera's: a renderer that moves out of it all along changes no
  /// picture.
  void update(Engine& engine, const Frustum* view = nullptr);
  /// Builds the meshes of renderers that update() has not seen yet (those of a scene just
  /// loaded), ahead of the frame that first draws them; that frame's update() then goes on as if
  /// it had built them itself. The frames a renderer must keep still do not count from here.
  void prepare(Engine& engine);
  /// Draws what may be inside `frustum` apart from the wide things: the opaque meshes nearest to
  /// `eye` first (a software rasteriser then skips shading the pixels they hide), or the
  /// see-through ones farthest first. `nearZ` is the camera's near plane: a cell that close is
  /// always drawn.
  void drawStanding(const Frustum& frustum, const Vector3& eye, float nearZ, bool transparent, const Prepare& prepare);
  /// Draws the wide things: after what stands on them when opaque, with the depth test strict
  /// (GL_LESS: their meshes go top first), and before it when see-through.
  void drawWide(const Frustum& frustum, bool transparent, const Prepare& prepare);
  /// Draws every opaque mesh apart from the wide things that may be inside `frustum`, in no
  /// order and without the cells' occlusion tests (which count what the camera sees): the
  /// shadow casters as the sun sees them.
  void drawCasters(const Frustum& frustum, const Prepare& prepare);
  const Stats& stats() const { return stats_; }
  /// The last update() found a renderer new, gone or changed, or one moved by more than a small
  /// part of a pixel's worth since it last counted: at a paused game's time scale (1e-5) things
  /// still creep, by far too little to be seen.
  bool changed() const { return changed_; }
  /// The floor made by the opaque wide things as last baked (see GroundCover).
  const GroundCover& ground() const { return ground_; }
  /// Frames a renderer must keep still before it is batched.
  static constexpr int kSettleFrames = 10;
  /// The wide things wait this many frames more: the frame that batches a scene's still scenery
  /// then does not also bake its ground, which is cut under the covers already batched.
  static constexpr int kWideLag = 5;
  /// Side of a patch of ground, in metres.
  static constexpr float kPatchSize = 40.0f;
  /// The patch of the wide things.
  static constexpr std::pair<int, int> kWidePatch{1 << 30, 1 << 30};
  /// Renderers joining patches that one frame rebuilds for them (one patch at least); the rest wait
  /// for the next frames, drawn on their own meanwhile, so that a town settling at once is not
  /// all batched in one long frame. A patch that something left is rebuilt at once.
  static constexpr std::size_t kJoinsPerFrame = 1000;
  /// A patch with more triangles than this is cut into cells of kCellSize, and a frame bakes
  /// only as many of its cells as kJoinsPerFrame allows (one at least), each member of a cell one
  /// join: where houses crowd, one patch's cut alone was a long frame.
  static constexpr std::size_t kCrowdedTriangles = 4096;
  static constexpr float kCellSize = 10.0f;
  /// With more opaque standing triangles than this in view, hidden cells are tested first.
  static constexpr std::size_t kOcclusionTriangles = 40000;
  /// How much bigger than its cell's bounds a tested box is, in metres (and 1 % of its size).
  static constexpr float kBoxMargin = 0.25f;
  /// How far (metres, or the rotation and scale entries of the world matrix) a renderer may move
  /// before that counts as a change of the picture.
  static constexpr float kUnseenMove = 5e-4f;

 private:
  /// Meshes are split by texture and by transparency.
  using MeshKey = std::pair<std::string, bool>;
  using Meshes = std::map<MeshKey, std::unique_ptr<GpuMesh>>;
  using PatchKey = std::pair<int, int>;
  struct Record {
    Ref<MeshRenderer> renderer;
    uint64_t order = 0;  // when it was first seen: scene order
    Matrix4 world;
    uint64_t signature = 0;
    uint64_t transformVersion = 0;  // Transform::version when `world` was taken
    uint64_t revision = 0;          // MeshRenderer::revision when `signature` was taken
    int stillFrames = 0;
    int settleAfter = kSettleFrames;
    bool batched = false;
    bool joining = false;  // batched into a patch not rebuilt yet: drawn on its own until then
    PatchKey patch;
    uint64_t seen = 0;
    Meshes own;  // while drawn on its own
    uint64_t ownSignature = 0;
    Matrix4 counted;  // `world` and `signature` when they last counted as a change of the picture
    uint64_t signatureCounted = 0;
  };
  /// One mesh of a patch (or of a cell of a crowded one).
  struct Piece {
    MeshKey key;
    std::unique_ptr<GpuMesh> mesh;
    bool hidden = false;  // no pixel of it showed the last time that was known
    // Pixel counts by frame parity: a frame reads the one begun two frames before, which the
    // driver has finished by then (frames in flight are bounded), and begins its own.
    std::array<GlQuery, 2> queries;
    std::array<uint64_t, 2> countedIn{};  // the frame whose drawing each counts, 0 for none
  };
  /// A crowded patch's new pieces, baked a few cells a frame: its old pieces and its joining
  /// members' own meshes draw until the last cell is baked.
  struct Baking {
    std::unique_ptr<HiddenSurfaces> hidden;
    std::vector<std::vector<const MeshRenderer*>> cells;  // in cell order, members in scene order
    std::size_t next = 0;                                 // the first cell not baked yet
    std::vector<Piece> pieces;
  };
  struct Patch {
    std::map<uint64_t, const MeshRenderer*> members;  // by order
    std::vector<Piece> pieces;
    bool dirty = true;
    bool urgent = false;  // its pieces show something that has left it: rebuilt in this frame
    std::unique_ptr<Baking> baking;  // begun for its members as they were when it was last clean
    bool grown = false;              // members joined it since its baking began: rebuilt after it
  };
  static Meshes build(const MeshRenderer& renderer, const Matrix4& m);
  void leaveBatch(Record& r);
  /// Starts `r` afresh for `mr`, drawn on its own until it settles.
  void adopt(Record& r, MeshRenderer& mr);
  /// Rebuilds `patch` for its members, or begins to: a crowded one that is not urgent bakes its
  /// cells until `joins` reaches kJoinsPerFrame (one cell at least) and goes on in later frames.
  /// Each member baked adds one to `joins`.
  void rebuild(const PatchKey& key, Patch& patch, std::size_t& joins);
  /// Bakes the next cells of `patch`'s baking, as `joins` allows, and puts its pieces in place
  /// once the last is baked.
  void bake(Patch& patch, bool urgent, std::size_t& joins);
  /// Marks those of `members` still joining their patch as batched: its pieces now hold them.
  void joined(const std::vector<const MeshRenderer*>& members);
  /// What the covers of every batched renderer are, as one number (see HiddenSurfaces: the wide
  /// things are cut under the covers that lie on them, so they are rebuilt when that changes).
  uint64_t coversKey() const;

  void setBatched(Record& r, bool batched);

  std::unordered_map<const MeshRenderer*, Record> records_;
  std::set<Record*> own_;  // the records drawn on their own: the per-frame drawing's share
  std::map<PatchKey, Patch> patches_;
  std::unique_ptr<GpuMesh> box_;  // the unit cube the cells' boxes are drawn with
  uint64_t frame_ = 0;
  uint64_t nextOrder_ = 0;
  Stats stats_;
  bool changed_ = true;
  std::size_t lastCount_ = 0;  // renderers the last update() saw
  uintptr_t lastSum_ = 0;      // and the sum of their addresses
  GroundCover ground_;
  uint64_t wideCovers_ = 0;  // coversKey() when the wide things were last built
};

}  // namespace engine
