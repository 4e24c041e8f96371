#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

/// Switches an object off when something enters its zone.
class SwitchOffOnEnter : public Component {
  CONVOY_COMPONENT(SwitchOffOnEnter)
  static void describe(TypeBuilder<SwitchOffOnEnter>&) {}

 public:
  GameObject* target = nullptr;
  void onTriggerEnter(Collider&) override {
    if (target) target->setActive(false);
  }
};

struct TriggerFixture : PhysicsFixture {
  /// A 10 m trigger zone at the origin, listening as "zone".
  GameObject& zone() {
    // Its faces lie 5 m from the origin on each axis, which the entry and exit distances in the
    // tests rely on.
    GameObject& z = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    listen(z, "zone");
    return z;
  }

  /// A weightless body with `parts` one-metre colliders side by side, listening as "car" on its root.
  Rigidbody& visitor(Vector3 position, int parts) {
    GameObject& o = engine.createObject("Car");
    o.transform().setPosition(position);
    auto& rb = o.addComponent<Rigidbody>();
    rb.useGravity = false;
    for (int i = 0; i < parts; ++i) {
      GameObject& part = o.createChild("Part" + std::to_string(i));
      // At 1.5 m apart the one-metre boxes leave gaps of 0.5 m, so they count as separate
      // colliders of one body.
      part.transform().setLocalPosition({1.5f * static_cast<float>(i), 0, 0});
      part.addComponent<BoxCollider>();
    }
    listen(o, "car");
    return rb;
  }
};

/// Switches its own object off when it first hears a stay, as a finished parking zone does.
class SwitchOffOnStay : public Component {
  CONVOY_COMPONENT(SwitchOffOnStay)
  static void describe(TypeBuilder<SwitchOffOnStay>&) {}
  void onTriggerStay(Collider&) override { gameObject().setActive(false); }
};

}  // namespace

class StayCount : public TriggerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StayCount, OneStayPerStepForEachColliderInside) {
  const int parts = GetParam();
  zone();
  // The parts sit at x = -1 and x = 0.5, both well inside, so they enter in the same step.
  visitor({-1, 0, 0}, parts);
  steps(1);
  EXPECT_EQ(count("zone:enter:Part0"), 1);
  EXPECT_EQ(count("zone:stay:Part0"), 0) << "the first step reports the entry only";
  for (int step = 1; step <= 5; ++step) {
    journal.clear();
    steps(1);
    for (int i = 0; i < parts; ++i) {
      std::string part = "Part" + std::to_string(i);
      EXPECT_EQ(count("zone:stay:" + part), 1) << "step " << step << ", " << part;
      EXPECT_EQ(count("car:stay:Zone"), parts) << "step " << step << ": the body hears each of its colliders";
    }
    // The zone and the body each hear one stay per part, so two parts make four entries a step.
    EXPECT_EQ(journal.size(), static_cast<std::size_t>(2 * parts)) << "nothing else is reported";
  }
}

INSTANTIATE_TEST_SUITE_P(Colliders, StayCount, ::testing::Values(1, 2));

TEST_F(TriggerFixture, EnterStaysAndExitInOrderTriggerSideFirst) {
  zone();
  Rigidbody& car = visitor({-8, 0, 0}, 1);
  car.velocity = {10, 0, 0};  // 0.2 m per step: in after about 13 steps, out about 55 later
  // The car's front starts at -7.5 and reaches the zone's face at -5 after 2.5 m, in step 13. Its
  // rear passes +5 after 13.5 m, in step 68, which leaves about 55 steps inside; 100 steps cover
  // 20 m and so include the exit.
  steps(100);
  ASSERT_GE(journal.size(), 6u);
  EXPECT_EQ(journal[0], "zone:enter:Part0");
  EXPECT_EQ(journal[1], "car:enter:Zone");
  EXPECT_EQ(journal[2], "zone:stay:Part0");
  EXPECT_EQ(journal[3], "car:stay:Zone");
  EXPECT_EQ(journal[journal.size() - 2], "zone:exit:Part0");
  EXPECT_EQ(journal.back(), "car:exit:Zone");
  EXPECT_EQ(count("zone:enter:Part0"), 1);
  EXPECT_EQ(count("zone:exit:Part0"), 1);
  EXPECT_NEAR(count("zone:stay:Part0"), 55, 2);
  EXPECT_EQ(count("zone:stay:Part0"), count("car:stay:Zone"));
}

TEST_F(TriggerFixture, FrozenBodyInsideKeepsReportingStay) {
  zone();
  Rigidbody& car = visitor({0, 0, 0}, 1);
  car.useGravity = true;
  // The entry happens in these steps and is cleared away below, so that only reports made while
  // frozen are counted.
  steps(2);
  car.isKinematic = true;
  journal.clear();
  steps(50);  // time enough to fall out of the zone, were it not frozen
  EXPECT_EQ(count("zone:stay:Part0"), 50);
  EXPECT_EQ(count("zone:exit:Part0"), 0);
}

TEST_F(TriggerFixture, AListenerSwitchedOnInsideHearsTheStaysOnlyWhileItIsOn) {
  zone();
  Rigidbody& car = visitor({0, 0, 0}, 1);
  car.isKinematic = true;
  steps(2);
  auto& late = listen(car.gameObject(), "late");
  late.setEnabled(false);
  steps(3);
  EXPECT_EQ(count("late:stay:Zone"), 0);
  late.setEnabled(true);
  steps(3);
  EXPECT_EQ(count("late:stay:Zone"), 3);
  late.setEnabled(false);
  car.gameObject().getComponent<physicstest::Reports>()->setEnabled(false);
  journal.clear();
  steps(2);
  EXPECT_EQ(count("zone:stay:Part0"), 2) << "the zone's side still hears";
  EXPECT_EQ(count("late:stay:Zone") + count("car:stay:Zone"), 0);
}

TEST_F(TriggerFixture, StaticCollidersInsideAStaticTriggerAreNotReported) {
  zone();
  // Neither box has a body, and such a pair gives no reports even though the two overlap
  // completely.
  box("Rock", {0, 0, 0}, {1, 1, 1});
  steps(5);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerFixture, TriggerOnABodyReportsTheGround) {
  // A cargo's trigger touching the terrain.
  GameObject& terrain = box("Terrain", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& cargo = engine.createObject("Cargo");
  cargo.transform().setPosition({0, 3, 0});
  cargo.addComponent<Rigidbody>();
  cargo.addComponent<BoxCollider>();
  GameObject& sensor = cargo.createChild("Sensor");
  // Kept inactive until it is marked as a trigger, so it never joins the world as a solid box.
  sensor.setActive(false);
  auto& volume = sensor.addComponent<BoxCollider>();
  volume.isTrigger = true;
  // Reaches 0.1 m beyond the solid box on each side, so once the cargo rests on the terrain the
  // sensor dips 0.1 m into it.
  volume.size = {1.2f, 1.2f, 1.2f};
  sensor.setActive(true);
  listen(cargo, "cargo");
  listen(terrain, "terrain");
  steps(100);
  EXPECT_EQ(count("cargo:enter:Terrain"), 1) << "the sensor touches the ground once the cargo lands";
  EXPECT_EQ(count("terrain:enter:Sensor"), 1);
  EXPECT_EQ(count("cargo:enter:Sensor"), 0) << "a body's own trigger does not report the body";
}

// What leaving the world inside a zone reports: the side that stays hears one exit at once, the
// side that goes hears nothing, and the stays end.
enum class Leave { DeactivateVisitor, DestroyVisitor, DisableVisitorCollider, DeactivateZone };

class LeavingInside : public TriggerFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingInside, EndsTheStaysAndTellsTheSideThatStays) {
  GameObject& z = zone();
  visitor({0, 0, 0}, 1);
  GameObject& car = *engine.find("Car");
  steps(3);
  // Cleared before the visitor or zone leaves, because the exit may be reported during the call
  // itself and not in a later step.
  journal.clear();
  bool visitorLeaves = true;
  switch (GetParam()) {
    case Leave::DeactivateVisitor: car.setActive(false); break;
    case Leave::DestroyVisitor: engine.destroy(car); break;
    // Only the collider goes here; the car and its listener stay active, yet the car must still
    // hear no exit.
    case Leave::DisableVisitorCollider: car.child(0).getComponent<BoxCollider>()->setEnabled(false); break;
    case Leave::DeactivateZone:
      z.setActive(false);
      visitorLeaves = false;
      break;
  }
  steps(3);  // a destroy takes effect at the end of the frame
  if (visitorLeaves) {
    EXPECT_EQ(count("zone:exit:Part0"), 1);
    EXPECT_EQ(count("car:exit:Zone"), 0);
  } else {
    EXPECT_EQ(count("car:exit:Zone"), 1);
    EXPECT_EQ(count("zone:exit:Part0"), 0);
  }
  // The destroyed car lasts through one more step, which gives one stay to each side, hence 2; in
  // the other cases the stays stop at once.
  EXPECT_EQ(count("zone:stay:Part0") + count("car:stay:Zone"), GetParam() == Leave::DestroyVisitor ? 2 : 0)
      << "a destroyed object reports until the end of its last frame";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingInside,
                         ::testing::Values(Leave::DeactivateVisitor, Leave::DestroyVisitor,
                                           Leave::DisableVisitorCollider, Leave::DeactivateZone));

TEST_F(TriggerFixture, ZoneSwitchingItselfOffInAStayEndsThatStepsReports) {
  GameObject& z = zone();
  z.addComponent<SwitchOffOnStay>();
  visitor({0, 0, 0}, 1);
  // The first step reports the entries, the second is cut short by the zone's stay, and the
  // remaining three must add nothing.
  steps(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone:enter:Part0", "car:enter:Zone", "zone:stay:Part0",
                                               "car:exit:Zone"}))
      << "the car hears the zone go instead of a stay from a zone that is no longer there";
}

TEST_F(TriggerFixture, ReactivatedVisitorEntersAgain) {
  zone();
  visitor({0, 0, 0}, 1);
  GameObject& car = *engine.find("Car");
  steps(2);
  car.setActive(false);
  steps(2);
  car.setActive(true);
  // Clearing after the reactivation shows that the new entry is reported by the next step and not
  // by setActive itself.
  journal.clear();
  steps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone:enter:Part0", "car:enter:Zone", "zone:stay:Part0",
                                               "car:stay:Zone"}));
}

TEST_F(TriggerFixture, TriggerCarriedByABodyAndAZoneReportEachOther) {
  zone();
  GameObject& cam = engine.createObject("Cam");
  cam.setTag("MainCamera");
  cam.setActive(false);
  auto& rb = cam.addComponent<Rigidbody>();
  rb.isKinematic = true;
  // Both sides are triggers in this test, and each must still report the other; the zone, created
  // first, is reported first.
  cam.addComponent<SphereCollider>().isTrigger = true;
  cam.setActive(true);
  listen(cam, "cam");
  steps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone:enter:Cam", "cam:enter:Zone", "zone:stay:Cam",
                                               "cam:stay:Zone"}));
}

namespace {

struct Overlap {
  const char* name;
  Vector3 at;  // of the visitor, a one-metre box
  bool inside;
};

/// A zone turned a quarter of a right angle about the vertical (a 2 m diamond seen from above, its
/// corners 1.414 m out on the axes) and a visitor next to it, which either moves freely or is moved
/// by code (traffic): both are found inside the zone exactly where the two boxes meet, also where
/// only their bounding boxes do.
class TurnedZone : public TriggerFixture, public ::testing::WithParamInterface<std::tuple<Overlap, bool>> {};

}  // namespace

TEST_P(TurnedZone, SeesAVisitorWhereTheBoxesMeet) {
  const auto& [c, kinematic] = GetParam();
  GameObject& z = engine.createObject("Zone");
  z.setActive(false);
  z.transform().setRotation(Quaternion::euler(0, 45, 0));
  auto& trigger = z.addComponent<BoxCollider>();
  trigger.size = {2, 2, 2};
  trigger.isTrigger = true;
  z.setActive(true);
  listen(z, "zone");
  GameObject& v = engine.createObject("Visitor");
  v.setActive(false);
  v.transform().setPosition(c.at);
  auto& rb = v.addComponent<Rigidbody>();
  rb.isKinematic = kinematic;
  rb.useGravity = false;
  v.addComponent<BoxCollider>();
  v.setActive(true);
  steps(3);
  EXPECT_EQ(count("zone:enter:Visitor"), c.inside ? 1 : 0);
  EXPECT_EQ(count("zone:stay:Visitor"), c.inside ? 2 : 0);
  if (!c.inside) return;
  // Moved away by code, it leaves in the next step.
  journal.clear();
  v.transform().setPosition(c.at + Vector3{5, 0, 0});
  rb.velocity = Vector3{};
  steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"zone:exit:Visitor"}));
}

INSTANTIATE_TEST_SUITE_P(
    Visitors, TurnedZone,
    ::testing::Combine(
        ::testing::Values(Overlap{"OverACorner", {1.8f, 0, 0}, true},
                          // Its nearest corner (0.8, 0.8) lies beyond the diamond's edge |x| + |z| = 1.414.
                          Overlap{"OnlyTheBoundingBoxes", {1.3f, 0, 1.3f}, false},
                          Overlap{"AcrossTheEdge", {1.1f, 0, 1.1f}, true},
                          Overlap{"Above", {0, 1.6f, 0}, false},
                          Overlap{"Within", {0, 0.2f, 0}, true}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "MovedByCode" : "MovingFreely");
    });

TEST_F(TriggerFixture, KinematicBodiesThatOverlapReportNothingToEachOther) {
  // Enemies or traffic moved through one another by code: neither side answers a contact, so there is
  // none to report; a free body meeting one still hears of it.
  auto kinematicBox = [&](const std::string& name, Vector3 at) -> GameObject& {
    GameObject& o = engine.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    o.addComponent<BoxCollider>();
    o.setActive(true);
    listen(o, name);
    return o;
  };
  kinematicBox("A", {0, 0, 0});
  kinematicBox("B", {0.5f, 0, 0});
  box("Wall", {0, 0, 0.5f}, {4, 4, 0.2f});
  steps(3);
  EXPECT_TRUE(journal.empty());
  Rigidbody& crate = body("Crate", {0.2f, 0.6f, -1.0f});
  crate.useGravity = false;
  crate.velocity = {0, 0, 2};
  listen(crate.gameObject(), "crate");
  steps(5);
  EXPECT_EQ(count("crate:contact:A"), 1);
  EXPECT_EQ(count("A:contact:Crate"), 1);
}

TEST_F(TriggerFixture, TriggerOnABodyFrozenAndMovedAwayLeavesWhatItWasIn) {
  box("Post", {0, 0, 0}, {1, 1, 1});
  GameObject& cart = engine.createObject("Cart");
  cart.setActive(false);
  cart.transform().setPosition({0.5f, 0, 0});
  auto& rb = cart.addComponent<Rigidbody>();
  rb.useGravity = false;
  GameObject& sensor = cart.createChild("Sensor");
  auto& trigger = sensor.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  cart.setActive(true);
  listen(sensor, "sensor");
  steps(2);
  EXPECT_EQ(count("sensor:enter:Post"), 1);
  rb.isKinematic = true;  // frozen where it stands, as a parked vehicle is
  steps(2);
  EXPECT_EQ(count("sensor:exit:Post"), 0);
  journal.clear();
  // Just clear of the post: their boxes in the broadphase still overlap.
  cart.transform().setPosition({1.03f, 0, 0});
  steps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"sensor:exit:Post"}));
}

TEST_F(TriggerFixture, AStandingQueueKeepsReportingAndHearsWhoeverMoves) {
  // Traffic standing nose to tail: each side moving on its own, by code or by a teleport, is seen
  // at the next step.
  auto car = [&](const std::string& name, Vector3 at, bool sensor) -> GameObject& {
    GameObject& o = engine.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().isKinematic = true;
    o.createChild("Shell").addComponent<BoxCollider>();
    if (sensor) {
      GameObject& zone = o.createChild("Ahead");
      zone.transform().setLocalPosition({0, 0, 2});
      zone.addComponent<BoxCollider>().isTrigger = true;
    }
    o.setActive(true);
    return o;
  };
  GameObject& behind = car("Behind", {0, 0, 0}, true);
  GameObject& front = car("Front", {0, 0, 2.5f}, false);
  listen(behind.child(1), "ahead");
  steps(6);
  EXPECT_EQ(count("ahead:enter:Shell"), 1);
  EXPECT_EQ(count("ahead:stay:Shell"), 5);
  // Each move below is a few centimetres: the boxes part or meet while their bounds in the
  // broadphase still overlap, so only the boxes themselves tell.
  journal.clear();
  front.transform().setPosition({0, 0, 3.03f});
  steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"ahead:exit:Shell"}));
  GameObject& post = box("Post", {0, 0, 2.78f}, {0.5f, 0.5f, 0.5f});
  steps(3);
  EXPECT_EQ(count("ahead:enter:Post"), 0);
  world.teleport(post, {0, 0, 2.7f}, engine::Quaternion{});
  steps(2);
  EXPECT_EQ(count("ahead:enter:Post"), 1);
  EXPECT_EQ(count("ahead:stay:Post"), 1);
  journal.clear();
  behind.transform().setPosition({0, 0, -0.25f});
  steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"ahead:exit:Post"}));
}

TEST_F(TriggerFixture, AnEnterThatSwitchesOffAVisitorInsideDropsItsStayOfThatStep) {
  GameObject& z = zone();
  Rigidbody& inside = visitor({0, 0, 0}, 1);
  inside.isKinematic = true;
  steps(2);
  Rigidbody& late = visitor({-8, 0, 0}, 1);
  late.gameObject().setName("Late");
  late.velocity = {20, 0, 0};
  z.addComponent<SwitchOffOnEnter>().target = &inside.gameObject();
  journal.clear();
  for (int i = 0; i < 20 && count("zone:enter:Part0") == 0; ++i) steps(1);
  ASSERT_EQ(count("zone:enter:Part0"), 1) << "the late car came in";
  EXPECT_FALSE(inside.gameObject().activeInHierarchy());
  EXPECT_EQ(count("zone:exit:Part0"), 1) << "the one switched off leaves at once";
  // Its stay of the step in which it was switched off is not told: the last journal lines are the
  // late car's entry and what followed it.
  auto enter = std::find(journal.begin(), journal.end(), "zone:enter:Part0");
  EXPECT_EQ(std::count(enter, journal.end(), std::string("zone:stay:Part0")), 0);
}
