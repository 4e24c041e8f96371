#include "platform/desktop/SceneBatches.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/render/Frustum.h"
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
    s.value(m.color), s.text(m.texture.path), s.value(m.unlit);
  }
  s.value(r.materials.size());
  return s.hash();
}

bool isTransparent(const Material& m) { return m.color.a < 0.999f; }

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
    keys.insert({mat.texture.path, isTransparent(mat)});
  };
  if (renderer.parts.empty()) collect(0);
  for (const MeshPart& p : renderer.parts) collect(p.material);
  Meshes out;
  for (const MeshKey& key : keys) {
    MeshData data;
    MeshBuilder::addRenderer(data, renderer, m, [&](const Material& mat) {
      return mat.texture.path == key.first && isTransparent(mat) == key.second;
    });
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
  }
  setBatched(r, false);
  r.stillFrames = 0;
  r.settleAfter = std::min(r.settleAfter * 2, 60 * 60);
}

void SceneBatches::prepare(Engine& engine) {
  for (MeshRenderer* mr : engine.liveComponents<MeshRenderer>()) {
    Record& r = records_[mr];
    if (r.renderer.get() == mr) continue;
    if (r.batched) leaveBatch(r);
    r = Record{};
    r.renderer = mr;
    r.order = nextOrder_++;
    own_.insert(&r);
    // Not yet seen (r.seen stays 0): the next update() takes the world and signature afresh and
    // starts the renderer's still frames at 0, as for a renderer new to it.
    r.world = Matrix4::world(mr->transform());
    r.signature = signatureOf(*mr);
    r.own = build(*mr, Matrix4::identity());
    r.ownSignature = r.signature;
  }
}

void SceneBatches::update(Engine& engine) {
  ++frame_;
  stats_ = {};
  for (MeshRenderer* mr : engine.liveComponents<MeshRenderer>()) {
    Record& r = records_[mr];
    if (r.renderer.get() != mr) {
      // New, or a new renderer in the memory of one destroyed since the last frame.
      if (r.batched) leaveBatch(r);
      r = Record{};
      r.renderer = mr;
      r.order = nextOrder_++;
      own_.insert(&r);
    }
    // Only what changed is looked at again: the counters first, then (as a set position may be
    // the same as before) the values.
    uint64_t version = mr->transform().version();
    bool unchanged = r.seen != 0 && version == r.transformVersion && mr->revision() == r.revision;
    if (!unchanged) {
      Matrix4 world = Matrix4::world(mr->transform());
      uint64_t signature = signatureOf(*mr);
      unchanged = world == r.world && signature == r.signature && r.seen != 0;
      r.world = world;
      r.signature = signature;
      r.transformVersion = version;
      r.revision = mr->revision();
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
      r.patch = wide ? kWidePatch
                     : PatchKey{static_cast<int>(std::floor(at.x / kPatchSize)), static_cast<int>(std::floor(at.z / kPatchSize))};
      Patch& p = patches_[r.patch];
      p.members[r.order] = mr;
      p.dirty = true;
      setBatched(r, true);
      r.own.clear();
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
        }
      }
      own_.erase(&it->second);
      it = records_.erase(it);
    } else {
      (it->second.batched ? stats_.staticRenderers : stats_.ownRenderers)++;
      ++it;
    }
  }
  for (auto it = patches_.begin(); it != patches_.end();) {
    if (it->second.dirty) {
      rebuild(it->first, it->second);
      ++stats_.rebuiltPatches;
    }
    it = it->second.members.empty() ? patches_.erase(it) : std::next(it);
  }
}

void SceneBatches::rebuild(const PatchKey& key, Patch& patch) {
  patch.dirty = false;
  patch.meshes.clear();
  std::map<MeshKey, MeshData> data;
  for (const auto& [order, member] : patch.members) {
    for (const Material& mat : member->materials) data[{mat.texture.path, isTransparent(mat)}];
    data[{member->materialFor(-1).texture.path, false}];  // parts whose slot is missing draw white
  }
  for (auto& [meshKey, mesh] : data) {
    auto add = [&](const MeshRenderer* member) {
      MeshBuilder::addRenderer(mesh, *member, records_.at(member).world, [&](const Material& mat) {
        return mat.texture.path == meshKey.first && isTransparent(mat) == meshKey.second;
      });
    };
    // The wide things lie on one another (road on grass, markings on road), later in the scene
    // on top: their opaque meshes go top first and are drawn with a strict depth test, so that
    // what lies underneath is not shaded where it is covered and a tie still goes to the later.
    if (key == kWidePatch && !meshKey.second) {
      for (auto it = patch.members.rbegin(); it != patch.members.rend(); ++it) add(it->second);
    } else {
      for (const auto& [order, member] : patch.members) add(member);
    }
  }
  for (auto& [meshKey, mesh] : data) {
    if (!mesh.empty()) patch.meshes[meshKey] = std::make_unique<GpuMesh>(mesh);
  }
}

void SceneBatches::drawStanding(const Frustum& frustum, const Vector3& eye, bool transparent, const Prepare& prepare) {
  // One list of what may be seen, each with its distance from the eye: the nearest box corner's
  // distance would favour big patches, so the distance to the box centre is used.
  struct Item {
    float distance;
    uint64_t order;
    const Matrix4* model;
    const std::string* texture;
    const GpuMesh* mesh;
  };
  static const Matrix4 identity;
  std::vector<Item> items;
  // Every item has an order of its own: patches in their map's order, then renderers drawing on
  // their own in scene order (after the patches: the top bit).
  uint64_t patchOrder = 0;
  constexpr uint64_t kOwn = uint64_t{1} << 63;
  auto distanceTo = [&](const Vector3& lo, const Vector3& hi) { return ((lo + hi) * 0.5f - eye).length(); };
  for (const auto& [key, patch] : patches_) {
    if (key == kWidePatch) continue;
    for (const auto& [meshKey, mesh] : patch.meshes) {
      if (meshKey.second != transparent || !frustum.mayContain(mesh->boundsMin(), mesh->boundsMax())) continue;
      items.push_back({distanceTo(mesh->boundsMin(), mesh->boundsMax()), patchOrder++, &identity, &meshKey.first,
                       mesh.get()});
    }
  }
  for (const Record* own : own_) {
    const Record& r = *own;
    for (const auto& [meshKey, mesh] : r.own) {
      if (meshKey.second != transparent) continue;
      Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      growBox(*mesh, r.world, lo, hi);
      if (!frustum.mayContain(lo, hi)) continue;
      items.push_back({distanceTo(lo, hi), kOwn | r.order, &r.world, &meshKey.first, mesh.get()});
    }
  }
  // Ties (equal distances) go by that order and then by texture, so every run draws alike.
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.distance != b.distance) return transparent ? a.distance > b.distance : a.distance < b.distance;
    if (a.order != b.order) return a.order < b.order;
    return *a.texture < *b.texture;
  });
  for (const Item& item : items) {
    prepare(*item.model, *item.texture);
    item.mesh->draw();
    ++stats_.drawCalls;
  }
}

void SceneBatches::drawWide(const Frustum& frustum, bool transparent, const Prepare& prepare) {
  static const Matrix4 identity;
  auto wide = patches_.find(kWidePatch);
  if (wide == patches_.end()) return;
  for (const auto& [meshKey, mesh] : wide->second.meshes) {
    if (meshKey.second != transparent || !frustum.mayContain(mesh->boundsMin(), mesh->boundsMax())) continue;
    prepare(identity, meshKey.first);
    mesh->draw();
    ++stats_.drawCalls;
  }
}

}  // namespace engine
