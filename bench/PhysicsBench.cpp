// One physics step of a scene the size of a transport level: a car driving round a ring road of
// tiles over a terrain mesh, about 300 static colliders in all, and a dozen trigger zones on the
// road. The step is a whole engine frame of one fixed step: the car's own update (four wheel rays
// and its tyre forces), the Bullet step and the trigger reports.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/car/CarController.h"
#include "platform/car/CarWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

/// Counts the reports, so the zones have someone to tell.
class ZoneCounter : public Component {
  CONVOY_COMPONENT(ZoneCounter)
  static void describe(TypeBuilder<ZoneCounter>&) {}
  int reports = 0;
  void onTriggerEnter(Collider&) override { ++reports; }
  void onTriggerStay(Collider&) override { ++reports; }
  void onTriggerExit(Collider&) override { ++reports; }
};

constexpr float kPi = 3.14159265f;
constexpr float kRing = 17.7f;  // radius of the circle the car drives with a steady 9 degrees of lock (m)
constexpr int kTiles = 24;
constexpr int kZones = 12;
constexpr int kBuildings = 275;

void staticBox(Engine& engine, const std::string& name, Vector3 position, Vector3 size, float yaw = 0,
               bool trigger = false) {
  GameObject& o = engine.createObject(name);
  o.setActive(false);
  o.transform().setPosition(position);
  o.transform().setRotation(Quaternion::euler(0, yaw, 0));
  auto& box = o.addComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  if (trigger) o.addComponent<ZoneCounter>();
  o.setActive(true);
}

CarController& buildCar(Engine& engine) {
  GameObject& car = engine.createObject("Truck");
  car.setTag("Player");
  car.transform().setPosition({0, 0.75f, 0});
  auto& body = car.addComponent<Rigidbody>();
  body.mass = 1200;
  body.centerOfMass = {0, -0.1f, 0};
  auto& shell = car.createChild("Body").addComponent<BoxCollider>();
  shell.size = {1.8f, 0.7f, 4.2f};
  shell.center = {0, 0.3f, 0};
  for (float z : {1.4f, -1.4f}) {
    for (float x : {-0.8f, 0.8f}) {
      GameObject& w = car.createChild("Wheel");
      w.transform().setLocalPosition({x, 0, z});
      auto& wheel = w.addComponent<CarWheel>();
      wheel.radius = 0.35f;
      wheel.steer = z > 0;
      wheel.motor = wheel.handbrake = z < 0;
    }
  }
  auto& controller = car.addComponent<CarController>();
  controller.maxSpeed = 12;
  controller.throttleInput = 1;
  controller.steerInput = 0.3f;
  return controller;
}

void buildLevel(Engine& engine) {
  // Terrain: a 200 m square of 10 m cells, 5 cm below the road.
  GameObject& terrain = engine.createObject("Terrain");
  terrain.setTag("Terren");
  terrain.transform().setPosition({-100, -0.05f, -100});
  auto& mesh = terrain.addComponent<MeshCollider>();
  mesh.columns = 21;
  mesh.cellSize = 10;
  for (int r = 0; r < 21; ++r) {
    for (int c = 0; c < 21; ++c) {
      bool nearRing = std::abs(std::hypot(c * 10.0f - 100 - kRing, r * 10.0f - 100) - kRing) < 25;
      mesh.heights.push_back(nearRing ? 0.0f : 0.3f * static_cast<float>((r * 7 + c * 3) % 5));
    }
  }
  // The ring road the car drives, in tiles, with the zones on it.
  for (int i = 0; i < kTiles; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kTiles;
    Vector3 at{kRing - kRing * std::cos(a), -0.1f, kRing * std::sin(a)};
    staticBox(engine, "RoadTile", at, {8, 0.2f, 5.2f}, a * 180 / kPi);
  }
  for (int i = 0; i < kZones; ++i) {
    float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kZones;
    Vector3 at{kRing - kRing * std::cos(a), 1.5f, kRing * std::sin(a)};
    staticBox(engine, "Zone", at, {8, 3, 6}, a * 180 / kPi, true);
  }
  // Buildings, fences and rocks round about, off the road.
  for (int i = 0; i < kBuildings; ++i) {
    float a = static_cast<float>(i) * 2.39996f;  // golden angle: spread evenly
    float r = 40 + static_cast<float>(i % 11) * 5;
    Vector3 at{kRing + r * std::cos(a), 2, r * std::sin(a)};
    staticBox(engine, "Building", at, {4 + static_cast<float>(i % 3), 4, 6}, static_cast<float>(i * 37 % 360));
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Log::setQuiet(true);
  BulletWorld world;
  EngineConfig config;
  Engine engine(config);
  engine.setPhysics(&world);
  buildLevel(engine);
  CarController& car = buildCar(engine);
  for (int i = 0; i < 150; ++i) engine.frame(0.02f);  // up to speed on the ring
  for (auto _ : state) engine.frame(0.02f);
  state.counters["speed_m_s"] = car.speed();
  state.counters["steps"] = static_cast<double>(world.stepCount());
  Log::setQuiet(false);
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
