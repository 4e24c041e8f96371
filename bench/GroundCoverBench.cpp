// What learning the floor of a level's ground costs when its wide things are baked (a 600 m map
// of grass sheets round a river, with roads and kerbs on it), and what asking it costs each frame.

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "platform/render/GroundCover.h"
#include "platform/render/MeshBuilder.h"

namespace {

using engine::Matrix4;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

// Mesh 0 is the grass, 1 the river bed, 2 the roads and kerbs. The grass sheets cover z from -320
// to 30 and from 50 to 320, and the bed, 20 deep around z 40, fills the gap almost 4 m lower.
std::vector<engine::MeshData> levelGround() {
  std::vector<engine::MeshData> meshes(3);
  auto add = [&](int mesh, MeshShape shape, Vector3 at, Vector3 size) {
    engine::MeshBuilder::addShape(meshes[mesh], shape, Matrix4::trs(at, Quaternion::identity(), size),
                                  {0.4f, 0.6f, 0.3f, 1});
  };
  add(0, MeshShape::Plane, {0, 0, -145}, {600, 1, 350});
  add(0, MeshShape::Plane, {0, 0, 185}, {600, 1, 270});
  add(1, MeshShape::Plane, {0, -3.95f, 40}, {600, 1, 20});
  for (int i = 0; i < 8; ++i) {
    float z = -260.0f + static_cast<float>(i) * 70.0f;
    if (z > 20 && z < 60) continue;
    add(2, MeshShape::Plane, {0, 0.05f, z}, {270, 1, 10});
    // A kerb 0.4 wide centred 5.2 from the road's middle starts at 5.0, exactly where the 10 wide
    // road ends.
    add(2, MeshShape::Box, {0, 0.06f, z - 5.2f}, {270, 0.12f, 0.4f});
    add(2, MeshShape::Box, {0, 0.06f, z + 5.2f}, {270, 0.12f, 0.4f});
  }
  return meshes;
}

// The cover is created inside the timed loop so that each pass learns the ground from nothing; the
// meshes are made once, outside it.
void BM_GroundCoverBuild(benchmark::State& state) {
  std::vector<engine::MeshData> meshes = levelGround();
  std::vector<const engine::MeshData*> all;
  for (const engine::MeshData& m : meshes) all.push_back(&m);
  for (auto _ : state) {
    engine::GroundCover cover;
    cover.build(all);
    benchmark::DoNotOptimize(cover.empty());
  }
}
BENCHMARK(BM_GroundCoverBuild)->Unit(benchmark::kMillisecond);

// The cover is built untimed, and only the question is measured.
void BM_GroundCoverAsk(benchmark::State& state) {
  std::vector<engine::MeshData> meshes = levelGround();
  std::vector<const engine::MeshData*> all;
  for (const engine::MeshData& m : meshes) all.push_back(&m);
  engine::GroundCover cover;
  cover.build(all);
  float x = -250;
  for (auto _ : state) {
    std::optional<float> closed = cover.closedBelow({x, 4, -100}, 0.4f, 900.0f);
    benchmark::DoNotOptimize(closed);
    // Moves the question along so that successive ones differ; after about 385 steps x passes 250
    // and starts over.
    x = x > 250 ? -250 : x + 1.3f;
  }
}
BENCHMARK(BM_GroundCoverAsk);

}  // namespace
