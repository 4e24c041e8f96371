// The first-person combat package's cost per frame: 50 enemies hunting a moving player through a
// small town (navigation-mesh paths, looks for the player by ray, shots), headless, at 60 frames
// a second with one physics step each. The budget is 1 ms a frame for the package; the baseline
// with the same town and no enemies shows what the engine and the physics cost without it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/PlayerHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

engine::EngineConfig benchConfig() {
  engine::EngineConfig c;
  c.assetsDir = ".";
  return c;
}

engine::GameObject& staticBox(engine::Engine& e, const std::string& name, Vector3 at, Vector3 size) {
  engine::GameObject& o = e.createObject(name);
  o.setActive(false);
  o.transform().setPosition(at);
  o.addComponent<engine::BoxCollider>().size = size;
  o.setActive(true);
  return o;
}

struct Town {
  engine::BulletWorld world;
  engine::Engine engine{benchConfig()};
  engine::GameObject* player = nullptr;
  std::vector<engine::EnemyAgent*> enemies;

  explicit Town(int enemyCount) {
    engine::Log::setQuiet(true);
    engine.setPhysics(&world);
    staticBox(engine, "Ground", {0, -1, 0}, {160, 2, 160});
    // A grid of houses to walk round.
    for (int i = -2; i <= 2; ++i) {
      for (int j = -2; j <= 2; ++j) {
        if (i == 0 && j == 0) continue;
        staticBox(engine, "House", {i * 22.0f, 3, j * 22.0f}, {10, 6, 8});
      }
    }
    player = &engine.createObject("Player");
    player->setActive(false);
    auto& rb = player->addComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    player->addComponent<engine::CapsuleCollider>().center = {0, 0.9f, 0};
    auto& health = player->addComponent<engine::PlayerHealth>();
    health.health = health.maxHealth = 1e9f;  // the fight goes on for the whole run
    player->setActive(true);

    engine::GameObject& area = engine.createObject("Area");
    area.setActive(false);
    auto& combat = area.addComponent<engine::CombatArea>();
    combat.size = {150, 20, 150};
    combat.player = player;
    for (int k = 0; k < enemyCount; ++k) {
      float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(enemyCount);
      engine::GameObject& o = area.createChild("Enemy" + std::to_string(k));
      o.setActive(false);
      o.transform().setPosition({std::cos(a) * 60.0f, 0, std::sin(a) * 60.0f});
      auto& body = o.addComponent<engine::Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      auto& capsule = o.addComponent<engine::CapsuleCollider>();
      capsule.radius = 0.38f;
      capsule.height = 1.9f;
      capsule.center = {0, 0.95f, 0};
      auto& agent = o.addComponent<engine::EnemyAgent>();
      agent.huntPlayer = true;
      o.setActive(true);
      enemies.push_back(&agent);
    }
    area.setActive(true);
    engine.frame(1.0f / 60.0f);  // starts; the navigation mesh is built
  }

  /// One frame with the player walking a circle round the middle of the town.
  void frame() {
    double t = engine.time().time();
    player->transform().setPosition({static_cast<float>(std::cos(t * 0.3) * 8.0), 0,
                                     static_cast<float>(std::sin(t * 0.3) * 8.0)});
    engine.frame(1.0f / 60.0f);
  }
};

void BM_CombatFrame(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) town.frame();  // everyone on their way
  for (auto _ : state) town.frame();
  int hunting = 0, walked = 0;
  for (auto* e : town.enemies) {
    hunting += e->huntPlayer && !e->dead() ? 1 : 0;
    walked += distance(e->transform().position(), Vector3{}) < 55.0f ? 1 : 0;
  }
  state.counters["hunting"] = hunting;
  state.counters["closedIn"] = walked;
}
BENCHMARK(BM_CombatFrame)->Arg(0)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
