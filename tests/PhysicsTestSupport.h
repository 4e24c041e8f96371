#pragma once
// A physics world with an engine for tests, objects to put in it and a component that journals the
// trigger and contact reports it hears.

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "tests/scenes/DevSceneTypes.h"
#include "platform/car/CarController.h"
#include "platform/car/CarWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

/// Notes every report as "label:hook:other object's name".
class Reports : public engine::Component {
  CONVOY_COMPONENT(Reports)
  static void describe(engine::TypeBuilder<Reports>&) {}

  std::string label = "reports";
  std::vector<std::string>* journal = nullptr;
  std::string lastTag;  ///< Tag of the other side's object in the last report.

  void note(const std::string& hook, const engine::GameObject& other) {
    lastTag = other.tag();
    if (journal) journal->push_back(label + ":" + hook + ":" + other.name());
  }
  void onTriggerEnter(engine::Collider& other) override { note("enter", other.gameObject()); }
  void onTriggerStay(engine::Collider& other) override { note("stay", other.gameObject()); }
  void onTriggerExit(engine::Collider& other) override { note("exit", other.gameObject()); }
  void onCollisionEnter(const engine::Collision& c) override { note("contact", c.gameObject()); }
  void onCollisionExit(const engine::Collision& c) override { note("contactEnd", c.gameObject()); }
};

/// The world is declared first: it must outlive the engine, whose teardown takes colliders out.
struct PhysicsFixture : ::testing::Test {
  std::vector<std::string> journal;
  engine::BulletWorld world;
  engine::Engine engine{enginetest::testConfig()};

  PhysicsFixture() {
    engine.setPhysics(&world);
    registerDevSceneTypes(engine.types());
  }

  /// Runs `n` frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime());
  }

  engine::GameObject& ground() {
    engine::GameObject& g = engine.createObject("Ground");
    g.addComponent<engine::PlaneCollider>();
    return g;
  }

  /// A box of `size` at `position`; a trigger when asked (set before it joins the world).
  engine::GameObject& box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                          bool trigger = false) {
    engine::GameObject& o = engine.createObject(name);
    o.setActive(false);
    o.transform().setPosition(position);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    o.setActive(true);
    return o;
  }

  /// A falling box body of 1 m with `mass` kg.
  engine::Rigidbody& body(const std::string& name, engine::Vector3 position, float mass = 1.0f) {
    engine::GameObject& o = engine.createObject(name);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.mass = mass;
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>();
    return rb;
  }

  Reports& listen(engine::GameObject& o, const std::string& label) {
    auto& r = o.addComponent<Reports>();
    r.label = label;
    r.journal = &journal;
    return r;
  }

  long count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

  /// A 1200 kg car tagged "Player" with four wheels (the front ones steer, the rear ones drive and
  /// lock); `position` is the height of its wheel mounts.
  engine::CarController& car(const std::string& name, engine::Vector3 position) {
    engine::GameObject& o = engine.createObject(name);
    o.setTag("Player");
    o.transform().setPosition(position);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.mass = 1200.0f;
    rb.centerOfMass = {0.0f, -0.1f, 0.0f};
    engine::GameObject& bodyObject = o.createChild("Body");
    bodyObject.setTag("Player");  // reports name the collider's own object
    auto& shell = bodyObject.addComponent<engine::BoxCollider>();
    shell.size = {1.8f, 0.7f, 4.2f};
    shell.center = {0.0f, 0.3f, 0.0f};
    const float sides[2] = {-0.8f, 0.8f};
    const float ends[2] = {1.4f, -1.4f};
    for (int end = 0; end < 2; ++end) {
      for (float side : sides) {
        engine::GameObject& w = o.createChild(end == 0 ? "FrontWheel" : "RearWheel");
        w.transform().setLocalPosition({side, 0.0f, ends[end]});
        auto& wheel = w.addComponent<engine::CarWheel>();
        wheel.radius = 0.35f;
        wheel.steer = end == 0;
        wheel.motor = wheel.handbrake = end == 1;
      }
    }
    return o.addComponent<engine::CarController>();
  }
};

}  // namespace physicstest
