#include "platform/desktop/SceneBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/WaterSurface.h"
#include "platform/render/Frustum.h"
#include "platform/render/HiddenSurfaces.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

/// FNV-1a over what a renderer draws (not where): shape, parts and materials.
class Signature {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void text(const std::string& s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
  uint64_t hash() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

uint64_t signatureOf(const MeshRenderer& r) {
  Signature s;
  s.value(r.shape);
  for (const MeshPart& p : r.parts) {
    s.value(p.shape), s.value(p.position), s.value(p.rotation), s.value(p.scale), s.value(p.material);
  }
  s.value(r.parts.size());
  for (const Material& m : r.materials) {
    s.value(m.color), s.text(m.texture.path), s.value(m.unlit), s.value(m.water);
    s.text(m.surface.path), s.value(m.surfaceSize);
  }
  s.value(r.materials.size());
  return s.hash();
}

bool isTransparent(const Material& m) { return m.seeThrough(); }

/// The world box around a renderer: every shape fills at most the unit cube of its part.
void boundsOf(const MeshRenderer& r, const Matrix4& world, Vector3& lo, Vector3& hi) {
  lo = {1e30f, 1e30f, 1e30f};
  hi = {-1e30f, -1e30f, -1e30f};
  auto add = [&](const Matrix4& m) {
    for (int i = 0; i < 8; ++i) {
      Vector3 c = m.transformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
  };
  if (r.parts.empty()) add(world);
  for (const MeshPart& p : r.parts) add(world * Matrix4::trs(p.position, Quaternion::euler(p.rotation), p.scale));
}

/// The cube from -0.5 to 0.5 on every axis, wound as every mesh is: its faces toward the camera
/// alone cover all it hides, so the ones away from it are culled.
MeshData unitCube() {
  MeshData cube;
  MeshBuilder::addShape(cube, MeshShape::Box, Matrix4::identity(), {1, 1, 1, 1});
  return cube;
}

void growBox(const GpuMesh& mesh, const Matrix4& m, Vector3& lo, Vector3& hi) {
  const Vector3& a = mesh.boundsMin();
  const Vector3& b = mesh.boundsMax();
  for (int i = 0; i < 8; ++i) {
    Vector3 c = m.transformPoint({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
}

}  // namespace

SceneBatches::SceneBatches() = default;
SceneBatches::~SceneBatches() = default;

SceneBatches::Meshes SceneBatches::build(const MeshRenderer& renderer, const Matrix4& m) {
  // Every distinct (texture, transparency) of the renderer's materials gets one mesh.
  std::set<MeshKey> keys;
  auto collect = [&](int32_t slot) {
    Material mat = renderer.materialFor(slot);
    keys.insert({textureOf(mat), isTransparent(mat)});
  };
  if (renderer.parts.empty()) collect(0);
  for (const MeshPart& p : renderer.parts) collect(p.material);
  // A renderer's own solid parts hide what lies inside them (a body over its chassis), as in a
  // patch; it moves as one, so what is hidden stays hidden.
  HiddenSurfaces hidden;
  hidden.addRenderer(renderer, m);
  Meshes out;
  for (const MeshKey& key : keys) {
    MeshData data;
    MeshBuilder::addRenderer(data, renderer, m, [&](const Material& mat) {
      return textureOf(mat) == key.first && isTransparent(mat) == key.second;
    });
    hidden.carve(data);
    if (!data.empty()) out[key] = std::make_unique<GpuMesh>(data);
  }
  return out;
}

void SceneBatches::setBatched(Record& r, bool batched) {
  r.batched = batched;
  if (batched) {
    own_.erase(&r);
  } else {
    own_.insert(&r);
  }
}

void SceneBatches::leaveBatch(Record& r) {
  auto it = patches_.find(r.patch);
  if (it != patches_.end()) {
    it->second.members.erase(r.order);
    it->second.dirty = true;
    if (!r.joining) it->second.urgent = true;
  }
  r.joining = false;
  setBatched(r, false);
  r.stillFrames = 0;
  r.settleAfter = std::min(r.settleAfter * 2, 60 * 60);
}

void SceneBatches::adopt(Record& r, MeshRenderer& mr) {
  // New, or a new renderer in the memory of one destroyed since it was last looked at.
  if (r.batched) leaveBatch(r);
  r = Record{};
  r.renderer = &mr;
  r.order = nextOrder_++;
  own_.insert(&r);
}

void SceneBatches::prepare(Engine& engine) {
  for (MeshRenderer* mr : engine.liveComponents<MeshRenderer>()) {
    Record& r = records_[mr];
    if (r.renderer.get() == mr) continue;
    adopt(r, *mr);
    // Not yet seen (r.seen stays 0): the next update() takes the world and signature afresh and
    // starts the renderer's still frames at 0, as for a renderer new to it.
    r.world = Matrix4::world(mr->transform());
    r.signature = signatureOf(*mr);
    r.own = build(*mr, Matrix4::identity());
    r.ownSignature = r.signature;
  }
}

void SceneBatches::update(Engine& engine, const Frustum* view) {
  ++frame_;
  stats_ = {};
  std::vector<MeshRenderer*> renderers = engine.liveComponents<MeshRenderer>();
  // Which renderers are live, as a count and a sum: one that goes as another comes back changes it.
  uintptr_t sum = 0;
  for (MeshRenderer* mr : renderers) sum += reinterpret_cast<uintptr_t>(mr);
  changed_ = renderers.size() != lastCount_ || sum != lastSum_;
  lastCount_ = renderers.size();
  lastSum_ = sum;
  for (MeshRenderer* mr : renderers) {
    Record& r = records_[mr];
    if (r.renderer.get() != mr) adopt(r, *mr);
    // Only what changed is looked at again: the counters first, then (as a set position may be
    // the same as before) the values.
    uint64_t version = mr->transform().version();
    bool unchanged = r.seen != 0 && version == r.transformVersion && mr->revision() == r.revision;
    if (!unchanged) {
      Matrix4 world = Matrix4::world(mr->transform());
      // What it draws changes only with its revision (whoever changes it says so): a moving
      // renderer, one of a crowd of traffic, is not hashed again every frame.
      uint64_t signature = r.seen != 0 && mr->revision() == r.revision ? r.signature : signatureOf(*mr);
      unchanged = world == r.world && signature == r.signature && r.seen != 0;
      r.world = world;
      r.signature = signature;
      r.transformVersion = version;
      r.revision = mr->revision();
    }
    if (!unchanged) {
      bool crept = r.seen != 0 && r.signature == r.signatureCounted &&
                   std::equal(r.world.m.begin(), r.world.m.end(), r.counted.m.begin(),
                              [](float a, float b) { return std::abs(a - b) <= kUnseenMove; });
      if (!crept && view && r.seen != 0 && r.signature == r.signatureCounted) {
        Vector3 lo, hi, wasLo, wasHi;
        boundsOf(*mr, r.world, lo, hi);
        boundsOf(*mr, r.counted, wasLo, wasHi);
        crept = !view->mayContain(lo, hi) && !view->mayContain(wasLo, wasHi);
      }
      if (!crept) {
        changed_ = true;
        r.counted = r.world;
        r.signatureCounted = r.signature;
      }
    }
    if (r.batched && !unchanged) leaveBatch(r);
    r.seen = frame_;
    if (r.batched) continue;  // and stays so: nothing more to do for it
    r.stillFrames = unchanged ? r.stillFrames + 1 : 0;
    if (r.stillFrames >= r.settleAfter) {
      const Matrix4& world = r.world;
      Vector3 at = world.transformPoint({0, 0, 0});
      Vector3 lo, hi;
      boundsOf(*mr, world, lo, hi);
      bool wide = hi.x - lo.x > 2 * kPatchSize || hi.z - lo.z > 2 * kPatchSize;
      if (!wide || r.stillFrames >= r.settleAfter + kWideLag) {
        r.patch = wide ? kWidePatch
                       : PatchKey{static_cast<int>(std::floor(at.x / kPatchSize)), static_cast<int>(std::floor(at.z / kPatchSize))};
        Patch& p = patches_[r.patch];
        p.members[r.order] = mr;
        // One that joins a patch being baked waits for the rebuild after it: renderers settling
        // one after another would start a crowded patch's baking again and again.
        (p.baking && !p.dirty ? p.grown : p.dirty) = true;
        r.batched = r.joining = true;  // it stays in own_ until its patch is rebuilt
      }
    }
    if (!r.batched && (r.own.empty() || r.ownSignature != r.signature)) {
      r.own = build(*mr, Matrix4::identity());
      r.ownSignature = r.signature;
    }
  }
  // Renderers not seen this frame were destroyed, switched off or left the scene.
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.seen != frame_) {
      if (it->second.batched) {
        auto p = patches_.find(it->second.patch);
        if (p != patches_.end()) {
          p->second.members.erase(it->second.order);
          p->second.dirty = true;
          if (!it->second.joining) p->second.urgent = true;
        }
      }
      own_.erase(&it->second);
      it = records_.erase(it);
    } else {
      (it->second.batched && !it->second.joining ? stats_.staticRenderers : stats_.ownRenderers)++;
      ++it;
    }
  }
  // A batched cover that came, went or changed recuts the wide things (built last, by key).
  auto wide = patches_.find(kWidePatch);
  if (wide != patches_.end() && !wide->second.dirty) {
    bool standingChanged = std::any_of(patches_.begin(), patches_.end(), [](const auto& p) { return p.second.dirty; });
    if (standingChanged && coversKey() != wideCovers_) wide->second.dirty = true;
  }
  std::size_t joins = 0;
  for (auto it = patches_.begin(); it != patches_.end();) {
    Patch& p = it->second;
    if (p.dirty && (p.urgent || it->first == kWidePatch || joins < kJoinsPerFrame)) {
      // A patch rebuilt at once for what left it, or the wide one, takes nobody's turn.
      const std::size_t spent = joins;
      const bool free = p.urgent || it->first == kWidePatch;
      rebuild(it->first, p, joins);
      if (free) joins = spent;
      ++stats_.rebuiltPatches;
    } else if (!p.dirty && p.baking && joins < kJoinsPerFrame) {
      bake(p, false, joins);
    }
    it = p.members.empty() ? patches_.erase(it) : std::next(it);
  }
}

namespace {

/// The meshes of `members` (in their order), one per texture and transparency. The wide things
/// lie on one another (road on grass, markings on road), later in the scene on top: with
/// `topFirst` their opaque meshes go top first, to be drawn with a strict depth test, so that
/// what lies underneath is not shaded where it is covered and a tie still goes to the later.
template <class WorldOf>
std::map<std::pair<std::string, bool>, MeshData> meshesOf(const std::vector<const MeshRenderer*>& members, bool topFirst,
                                                          WorldOf&& worldOf) {
  std::map<std::pair<std::string, bool>, MeshData> data;
  for (const MeshRenderer* member : members) {
    for (const Material& mat : member->materials) data[{SceneBatches::textureOf(mat), isTransparent(mat)}];
    data[{SceneBatches::textureOf(member->materialFor(-1)), false}];  // parts whose slot is missing draw white
  }
  for (auto& entry : data) {
    // Named, not bound: Emscripten's clang 14 cannot capture structured bindings in a lambda.
    const std::pair<std::string, bool>& meshKey = entry.first;
    MeshData& mesh = entry.second;
    auto add = [&](const MeshRenderer* member) {
      MeshBuilder::addRenderer(mesh, *member, worldOf(member), [&](const Material& mat) {
        return SceneBatches::textureOf(mat) == meshKey.first && isTransparent(mat) == meshKey.second;
      });
    };
    if (topFirst && !meshKey.second) {
      for (auto it = members.rbegin(); it != members.rend(); ++it) add(*it);
    } else {
      for (const MeshRenderer* member : members) add(member);
    }
    if (meshKey.first == SceneBatches::kWater) WaterSurface::subdivide(mesh, WaterSurface::kWaveCell);
  }
  return data;
}

}  // namespace

void SceneBatches::joined(const std::vector<const MeshRenderer*>& members) {
  for (const MeshRenderer* member : members) {
    Record& r = records_.at(member);
    if (!r.joining) continue;
    r.joining = false;
    setBatched(r, true);
    r.own.clear();
  }
}

void SceneBatches::rebuild(const PatchKey& key, Patch& patch, std::size_t& joins) {
  patch.dirty = false;
  const bool urgent = patch.urgent;
  patch.urgent = false;
  patch.grown = false;
  patch.baking.reset();
  auto worldOf = [&](const MeshRenderer* member) -> const Matrix4& { return records_.at(member).world; };
  std::vector<const MeshRenderer*> members;
  for (const auto& [order, member] : patch.members) members.push_back(member);
  auto data = meshesOf(members, key == kWidePatch, worldOf);
  if (key == kWidePatch) {
    std::vector<const MeshData*> opaque;
    for (const auto& [meshKey, mesh] : data) {
      if (!meshKey.second) opaque.push_back(&mesh);
    }
    ground_.build(opaque);
  }
  // What stands in a patch hides what lies inside it: that is cut out of the patch's meshes. The
  // wide things lie flat on one another: what lies under a cover (their own or any patch's) is
  // cut out of them instead.
  auto hidden = std::make_unique<HiddenSurfaces>();
  if (key != kWidePatch) {
    for (const MeshRenderer* member : members) hidden->addRenderer(*member, worldOf(member));
  } else {
    for (const auto& [otherKey, other] : patches_) {
      for (const auto& [order, member] : other.members) {
        if (HiddenSurfaces::hasCovers(*member)) hidden->addCovers(*member, worldOf(member));
      }
    }
    wideCovers_ = coversKey();
  }
  std::size_t indices = 0;
  for (const auto& [meshKey, mesh] : data) indices += mesh.indices.size();
  if (key != kWidePatch && indices / 3 > kCrowdedTriangles) {
    // Crowded: one group per cell, by where each member stands, members still in scene order.
    std::map<PatchKey, std::vector<const MeshRenderer*>> cells;
    for (const MeshRenderer* member : members) {
      Vector3 at = worldOf(member).transformPoint({0, 0, 0});
      cells[{static_cast<int>(std::floor(at.x / kCellSize)), static_cast<int>(std::floor(at.z / kCellSize))}].push_back(member);
    }
    patch.baking = std::make_unique<Baking>();
    patch.baking->hidden = std::move(hidden);
    for (auto& [cell, inCell] : cells) patch.baking->cells.push_back(std::move(inCell));
    bake(patch, urgent, joins);
    return;
  }
  joins += members.size();
  joined(members);
  patch.pieces.clear();
  for (auto& [meshKey, mesh] : data) {
    if (key != kWidePatch || !meshKey.second) hidden->carve(mesh);
    if (mesh.empty()) continue;
    Piece piece;
    piece.key = meshKey;
    piece.mesh = std::make_unique<GpuMesh>(mesh);
    patch.pieces.push_back(std::move(piece));
  }
}

void SceneBatches::bake(Patch& patch, bool urgent, std::size_t& joins) {
  Baking& baking = *patch.baking;
  auto worldOf = [&](const MeshRenderer* member) -> const Matrix4& { return records_.at(member).world; };
  do {
    const std::vector<const MeshRenderer*>& inCell = baking.cells[baking.next++];
    for (auto& [meshKey, mesh] : meshesOf(inCell, false, worldOf)) {
      baking.hidden->carve(mesh);
      if (mesh.empty()) continue;
      Piece piece;
      piece.key = meshKey;
      piece.mesh = std::make_unique<GpuMesh>(mesh);
      baking.pieces.push_back(std::move(piece));
    }
    joins += inCell.size();
  } while (baking.next < baking.cells.size() && (urgent || joins < kJoinsPerFrame));
  if (baking.next < baking.cells.size()) return;
  patch.pieces = std::move(baking.pieces);
  for (const std::vector<const MeshRenderer*>& inCell : baking.cells) joined(inCell);
  patch.baking.reset();
  patch.dirty = patch.grown;
  patch.grown = false;
}

uint64_t SceneBatches::coversKey() const {
  Signature s;
  for (const auto& [key, patch] : patches_) {
    for (const auto& [order, member] : patch.members) {
      if (!HiddenSurfaces::hasCovers(*member)) continue;
      const Record& r = records_.at(member);
      s.value(order), s.value(r.signature), s.value(r.world);
    }
  }
  return s.hash();
}

void SceneBatches::drawCasters(const Frustum& frustum, const Prepare& prepare) {
  static const Matrix4 identity;
  for (auto& [key, patch] : patches_) {
    if (key == kWidePatch) continue;
    for (Piece& piece : patch.pieces) {
      const GpuMesh& mesh = *piece.mesh;
      if (piece.key.second || !frustum.mayContain(mesh.boundsMin(), mesh.boundsMax())) continue;
      prepare(identity, piece.key.first);
      mesh.draw();
      ++stats_.drawCalls;
    }
  }
  for (const Record* own : own_) {
    for (const auto& [meshKey, mesh] : own->own) {
      if (meshKey.second) continue;
      Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      growBox(*mesh, own->world, lo, hi);
      if (!frustum.mayContain(lo, hi)) continue;
      prepare(own->world, meshKey.first);
      mesh->draw();
      ++stats_.drawCalls;
    }
  }
}

void SceneBatches::drawStanding(const Frustum& frustum, const Vector3& eye, float nearZ, bool transparent,
                                const Prepare& prepare) {
  // One list of what may be seen, each with its distance from the eye: the nearest box corner's
  // distance would favour big patches, so the distance to the box centre is used.
  struct Item {
    float distance;
    uint64_t order;
    const Matrix4* model;
    const std::string* texture;
    const GpuMesh* mesh;
    Piece* piece;  // none for a renderer drawn on its own
  };
  static const Matrix4 identity;
  std::vector<Item> items;
  // Every item has an order of its own: patches in their map's order, then renderers drawing on
  // their own in scene order (after the patches: the top bit).
  uint64_t patchOrder = 0;
  constexpr uint64_t kOwn = uint64_t{1} << 63;
  auto distanceTo = [&](const Vector3& lo, const Vector3& hi) { return ((lo + hi) * 0.5f - eye).length(); };
  std::size_t triangles = 0;
  for (auto& [key, patch] : patches_) {
    if (key == kWidePatch) continue;
    for (Piece& piece : patch.pieces) {
      const GpuMesh& mesh = *piece.mesh;
      if (piece.key.second != transparent || !frustum.mayContain(mesh.boundsMin(), mesh.boundsMax())) continue;
      items.push_back({distanceTo(mesh.boundsMin(), mesh.boundsMax()), patchOrder++, &identity, &piece.key.first,
                       &mesh, &piece});
      triangles += mesh.triangles();
    }
  }
  for (const Record* own : own_) {
    const Record& r = *own;
    for (const auto& [meshKey, mesh] : r.own) {
      if (meshKey.second != transparent) continue;
      Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      growBox(*mesh, r.world, lo, hi);
      if (!frustum.mayContain(lo, hi)) continue;
      items.push_back({distanceTo(lo, hi), kOwn | r.order, &r.world, &meshKey.first, mesh.get(), nullptr});
    }
  }
  // Ties (equal distances) go by that order and then by texture, so every run draws alike.
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.distance != b.distance) return transparent ? a.distance > b.distance : a.distance < b.distance;
    if (a.order != b.order) return a.order < b.order;
    return *a.texture < *b.texture;
  });
  auto draw = [&](const Item& item) {
    prepare(*item.model, *item.texture);
    item.mesh->draw();
    ++stats_.drawCalls;
  };
  if (transparent || triangles <= kOcclusionTriangles) {
    for (const Item& item : items) draw(item);
    return;
  }
  // Much in view: what showed when last known is drawn (its pixels counted, to be read two frames
  // on), then the boxes of the rest are tested against it and only the cells whose boxes show are
  // drawn.
  const std::size_t slot = frame_ & 1;
  auto query = [&](Piece& piece) {
    GlQuery& q = piece.queries[slot];
    if (!q) q = GlQuery(gl::genQuery());
    return q.get();
  };
  for (Item& item : items) {
    Piece* piece = item.piece;
    if (!piece || piece->countedIn[slot] == 0) continue;
    if (piece->countedIn[slot] + 2 == frame_) {
      GLuint available = 0, passed = 1;
      glGetQueryObjectuiv(piece->queries[slot].get(), GL_QUERY_RESULT_AVAILABLE, &available);
      if (available) glGetQueryObjectuiv(piece->queries[slot].get(), GL_QUERY_RESULT, &passed);
      piece->hidden = passed == 0;
    }
    piece->countedIn[slot] = 0;
  }
  // A cell is tested by its box, a little bigger than its bounds, so that no edge of the cell
  // lies on the box's own edge.
  auto boxOf = [](const GpuMesh& mesh, Vector3& lo, Vector3& hi) {
    Vector3 size = mesh.boundsMax() - mesh.boundsMin();
    Vector3 pad{kBoxMargin + size.x * 0.01f, kBoxMargin + size.y * 0.01f, kBoxMargin + size.z * 0.01f};
    lo = mesh.boundsMin() - pad;
    hi = mesh.boundsMax() + pad;
  };
  // A box the eye is in, or so close that the near plane cuts it, could not show what it holds.
  auto close = [&](const GpuMesh& mesh) {
    Vector3 lo, hi;
    boxOf(mesh, lo, hi);
    Vector3 nearest{std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, lo.y, hi.y), std::clamp(eye.z, lo.z, hi.z)};
    return (nearest - eye).length() < nearZ + 1.0f;
  };
  std::vector<const Item*> tested;
  for (const Item& item : items) {
    Piece* piece = item.piece;
    if (piece && piece->hidden && !close(*item.mesh)) {
      tested.push_back(&item);
      continue;
    }
    if (piece) {
      glBeginQuery(GL_ANY_SAMPLES_PASSED, query(*piece));
      draw(item);
      glEndQuery(GL_ANY_SAMPLES_PASSED);
      piece->countedIn[slot] = frame_;
      piece->hidden = false;
    } else {
      draw(item);
    }
  }
  if (tested.empty()) return;
  // A software renderer draws what it was handed only at a flush: handing over what is drawn so
  // far lets its threads get on with it while the boxes are sent, before their counts are awaited.
  glFlush();
  if (!box_) box_ = std::make_unique<GpuMesh>(unitCube());
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  for (const Item* item : tested) {
    Vector3 lo, hi;
    boxOf(*item->mesh, lo, hi);
    prepare(Matrix4::trs((lo + hi) * 0.5f, Quaternion::identity(), hi - lo), "");
    glBeginQuery(GL_ANY_SAMPLES_PASSED, query(*item->piece));
    box_->draw();
    glEndQuery(GL_ANY_SAMPLES_PASSED);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  stats_.testedCells += static_cast<int>(tested.size());
  for (const Item* item : tested) {
    GLuint passed = 1;
    glGetQueryObjectuiv(item->piece->queries[slot].get(), GL_QUERY_RESULT, &passed);
    item->piece->hidden = passed == 0;
    if (item->piece->hidden) {
      ++stats_.hiddenCells;
    } else {
      draw(*item);
    }
  }
  glFlush();
}

void SceneBatches::drawWide(const Frustum& frustum, bool transparent, const Prepare& prepare) {
  static const Matrix4 identity;
  auto wide = patches_.find(kWidePatch);
  if (wide == patches_.end()) return;
  for (const Piece& piece : wide->second.pieces) {
    const GpuMesh& mesh = *piece.mesh;
    if (piece.key.second != transparent || !frustum.mayContain(mesh.boundsMin(), mesh.boundsMax())) continue;
    prepare(identity, piece.key.first);
    mesh.draw();
    ++stats_.drawCalls;
  }
}

}  // namespace engine
