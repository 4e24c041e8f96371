// What taking the hidden surfaces out of baked scenery costs: one 40 m patch of the benchmark
// town's density (about 480 houses pushed into one another, a box and two roof ramps each), one
// of a transport level's (a few dozen buildings standing apart), and a level's ground under its
// roads and yards. Counts say what it leaves.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/Random.h"
#include "platform/render/HiddenSurfaces.h"
#include "platform/render/MeshBuilder.h"

namespace {

using engine::Matrix4;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

struct Patch {
  engine::MeshData mesh;
  engine::HiddenSurfaces solids;
};

Patch housesIn(int houses, float side, uint32_t seed) {
  Patch p;
  engine::Random r(seed);
  for (int i = 0; i < houses; ++i) {
    Vector3 at{r.range(0.0f, side), 0, r.range(0.0f, side)};
    float w = r.range(5.0f, 10.0f), d = r.range(5.0f, 9.0f), h = r.range(3.0f, 9.0f);
    Matrix4 house = Matrix4::trs(at, Quaternion::euler({0, static_cast<float>(r.range(0, 4) * 90), 0}), Vector3::one());
    Matrix4 parts[] = {
        house * Matrix4::trs({0, h * 0.5f, 0}, Quaternion::identity(), {w, h, d}),
        house * Matrix4::trs({0, h + 0.9f, -d * 0.25f}, Quaternion::identity(), {w + 0.4f, 1.8f, d * 0.5f + 0.2f}),
        house * Matrix4::trs({0, h + 0.9f, d * 0.25f}, Quaternion::euler({0, 180, 0}), {w + 0.4f, 1.8f, d * 0.5f + 0.2f}),
    };
    MeshShape shapes[] = {MeshShape::Box, MeshShape::Wedge, MeshShape::Wedge};
    for (int k = 0; k < 3; ++k) {
      engine::MeshBuilder::addShape(p.mesh, shapes[k], parts[k], {0.7f, 0.6f, 0.5f, 1});
      p.solids.addSolid(shapes[k], parts[k]);
    }
  }
  return p;
}

void carve(benchmark::State& state, const Patch& p) {
  std::size_t before = p.mesh.indices.size() / 3, after = 0;
  for (auto _ : state) {
    engine::MeshData mesh = p.mesh;
    p.solids.carve(mesh);
    after = mesh.indices.size() / 3;
    benchmark::DoNotOptimize(mesh.indices.data());
  }
  state.counters["triangles_before"] = static_cast<double>(before);
  state.counters["triangles_after"] = static_cast<double>(after);
}

void BM_CarveCrowdedPatch(benchmark::State& state) { carve(state, housesIn(480, 40.0f, 7)); }
BENCHMARK(BM_CarveCrowdedPatch)->Unit(benchmark::kMillisecond);

void BM_CarveLevelPatch(benchmark::State& state) { carve(state, housesIn(30, 40.0f, 7)); }
BENCHMARK(BM_CarveLevelPatch)->Unit(benchmark::kMillisecond);

/// A level's ground: grass 600 m square, a grid of roads 8 m wide every 60 m each way (pieces
/// between the crossings, the crossings a square of their own, a little higher) and a dozen yards.
void BM_CarveGroundUnderCovers(benchmark::State& state) {
  Patch p;
  auto plane = [&](Vector3 at, Vector3 size) {
    Matrix4 m = Matrix4::trs(at, Quaternion::identity(), size);
    engine::MeshBuilder::addShape(p.mesh, MeshShape::Plane, m, {0.4f, 0.6f, 0.3f, 1});
    p.solids.addCover(m);
  };
  plane({0, 0, 0}, {600, 1, 600});
  for (int i = -4; i <= 4; ++i) {
    for (int k = -5; k < 5; ++k) {
      plane({i * 60.0f, 0.05f, k * 60.0f + 30}, {8, 1, 52});
      plane({k * 60.0f + 30, 0.05f, i * 60.0f}, {52, 1, 8});
    }
    for (int k = -4; k <= 4; ++k) plane({i * 60.0f, 0.051f, k * 60.0f}, {8, 1, 8});
  }
  for (int y = 0; y < 12; ++y) plane({-270.0f + y * 45, 0.03f, 15 + (y % 3) * 60.0f}, {30, 1, 24});
  carve(state, p);
}
BENCHMARK(BM_CarveGroundUnderCovers)->Unit(benchmark::kMillisecond);

}  // namespace
