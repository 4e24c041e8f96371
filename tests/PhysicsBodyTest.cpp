/*
 * Checks rigid bodies, colliders, contact reports and raycasts by building small scenes, stepping
 * them and comparing the outcome with figures worked out by hand. Most tests go through
 * PhysicsFixture, whose helpers place 1 m cubes, boxes and a ground and advance the simulation;
 * the determinism test builds its own world and engine instead. The usual order is to build the
 * scene, set velocities or give forces, call steps() and then read the body or transform back.
 * Tables of cases drive the force modes, explosions, character rays and resting shapes, with the
 * expected numbers written as the formulas that yield them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/core/Quaternion.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Seconds per step. Expected values are multiplied by it, so it has to agree with what one
// steps(1) advances: 10 N on 2 kg for one step gives 10 / 2 × 0.02 = 0.1 m/s.
constexpr float kStep = 0.02f;

// The tolerance is absolute and applies to each axis by itself. Callers that scale it by an
// expected value need that value to be positive, since a negative tolerance can never be met.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// A weightless, undamped 1 m cube of 2 kg, floating at the origin.
struct FreeBodyFixture : PhysicsFixture {
  // Built in the member initialiser, which works because the PhysicsFixture base, and with it the
  // engine and world, is constructed first.
  Rigidbody& cube = body("Cube", {0, 0, 0}, 2.0f);
  FreeBodyFixture() {
    // Left on, gravity would add 9.81 × 0.02 = 0.196 m/s downwards in each step and swamp the
    // small changes being measured.
    cube.useGravity = false;
    cube.angularDrag = 0.0f;
  }
};

/// Keeps the contact reports it hears.
class Catch : public Component {
  CONVOY_COMPONENT(Catch)
  static void describe(TypeBuilder<Catch>&) {}
  // One copy per begin event, in order of arrival, so its size shows how often a contact began.
  std::vector<Collision> seen;
  void onCollisionEnter(const Collision& c) override { seen.push_back(c); }
};

}  // namespace

TEST_F(PhysicsFixture, FrozenBodyStaysPutUnderGravityAndForces) {
  ground();
  Rigidbody& crate = body("Crate", {1, 5, 2});
  crate.transform().setRotation(Quaternion::euler(0, 30, 0));
  crate.isKinematic = true;
  // The forces are given anew before every step, so the body is tested against fresh ones for a
  // whole second.
  for (int i = 0; i < 50; ++i) {
    crate.addForce({100, 100, 0});
    crate.addRelativeTorque({0, 50, 0}, ForceMode::Impulse);
    crate.addExplosionForce(1000, {0, 0, 0}, 20);
    steps(1);
  }
  EXPECT_EQ(crate.transform().position(), (Vector3{1, 5, 2}));
  EXPECT_NEAR(angleBetween(crate.transform().rotation(), Quaternion::euler(0, 30, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(crate.velocity, Vector3{});
  // Ten steps of falling take it down about 0.2 m. A single stored push of 100 N would have
  // carried it some 0.4 m along x in that time, far beyond the tolerance below.
  crate.isKinematic = false;
  steps(10);
  EXPECT_LT(crate.transform().position().y, 5.0f) << "released, it falls";
  EXPECT_NEAR(crate.transform().position().x, 1.0f, 1e-4f) << "the forces given while frozen are gone";
}

TEST_F(PhysicsFixture, FrozenBodyMovedByCodeCarriesWhatItPushes) {
  ground();
  Rigidbody& pusher = body("Pusher", {0, 0.5f, 0}, 100.0f);
  pusher.isKinematic = true;
  // The pusher's front face is at x = 0.5 and the crate's near face at 1.2 - 0.5 = 0.7, so the 0.2
  // m gap closes after five moves of 0.04 m.
  Rigidbody& crate = body("Crate", {1.2f, 0.5f, 0});
  steps(5);
  for (int i = 0; i < 25; ++i) {
    // Moved in small stretches with a step after each; one jump of 1 m would put the pusher inside
    // the crate instead of against it.
    pusher.transform().translate({0.04f, 0, 0}, Space::World);  // 2 m/s
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
  // The pusher's face ends at 1.5, so a crate touching it has its centre at 2.0; 1.9 leaves 0.1 m
  // for overlap.
  EXPECT_GT(crate.transform().position().x, 1.9f) << "the crate was pushed ahead";
}

// One row of the force table. The push is always 10 units, along x for a force or about y for a
// torque, so expected is the change on that one axis.
struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  float expected;  // velocity change after one step: m/s, or rad/s for torques
};

class ForceModes : public FreeBodyFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsDocumented) {
  const ForceCase& c = GetParam();
  // A 2 kg cube of 1 m turns with an inertia of 2 × (1 + 1) / 12 kg·m² about each axis.
  if (c.torque) cube.addTorque({0, 10, 0}, c.mode);
  else cube.addForce({10, 0, 0}, c.mode);
  steps(1);
  if (c.torque) expectNear(cube.angularVelocity, {0, c.expected, 0}, c.expected * 0.02f, c.name);
  else expectNear(cube.velocity, {c.expected, 0, 0}, c.expected * 1e-4f, c.name);
  // Three more steps with no new push. A force that stayed in the accumulator would act four
  // times, turning 0.1 m/s into 0.4.
  steps(3);
  Vector3 after = c.torque ? cube.angularVelocity : cube.velocity;
  EXPECT_NEAR(c.torque ? after.y : after.x, c.expected, c.expected * 0.02f) << c.name << ": applied once only";
}

// Force and torque are divided by mass or inertia and multiplied by the step, impulses are only
// divided, accelerations only multiplied, and velocity changes taken as they are. With an inertia
// of 1/3 kg·m² the torque gives 10 × 3 × 0.02 = 0.6 rad/s and the angular impulse 30 rad/s. The
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForceModes,
    ::testing::Values(ForceCase{"force", ForceMode::Force, false, 10.0f / 2 * kStep},
                      ForceCase{"acceleration", ForceMode::Acceleration, false, 10.0f * kStep},
                      ForceCase{"impulse", ForceMode::Impulse, false, 10.0f / 2},
                      ForceCase{"velocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"torque", ForceMode::Force, true, 10.0f / (4.0f / 12) * kStep},
                      ForceCase{"angularAcceleration", ForceMode::Acceleration, true, 10.0f * kStep},
                      ForceCase{"angularImpulse", ForceMode::Impulse, true, 10.0f / (4.0f / 12)},
                      ForceCase{"angularVelocityChange", ForceMode::VelocityChange, true, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each yaw starts from zero velocity, otherwise the pushes of earlier turns would add up.
TEST_F(FreeBodyFixture, ForcesInTheBodysFrameTurnWithIt) {
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    cube.transform().setRotation(Quaternion::euler(0, yaw, 0));
    cube.velocity = {};
    cube.angularVelocity = {};
    steps(1);
    // VelocityChange leaves the mass out, so the 2 kg cube gains the full 4 m/s. At a yaw of 90
    // degrees its +Z points along the world's +X and the result is (4, 0, 0).
    cube.addRelativeForce({0, 0, 4}, ForceMode::VelocityChange);  // "forwards"
    steps(1);
    expectNear(cube.velocity, Quaternion::euler(0, yaw, 0) * Vector3{0, 0, 4}, 1e-3f,
               "yaw " + std::to_string(yaw));
  }
  // Lying on its side its own up is the world's -X: a turn about its own up spins it about -X.
  cube.velocity = {};
  cube.transform().setRotation(Quaternion::euler(0, 0, 90));
  steps(1);
  cube.addRelativeTorque({0, 2, 0}, ForceMode::VelocityChange);
  steps(1);
  // The angular velocity is compared in world axes, which is why a turn about the body's own Y
  // shows up on X.
  expectNear(cube.angularVelocity, {-2, 0, 0}, 1e-3f);
}

TEST_F(FreeBodyFixture, ForceKeepsItsBodyFrameWhileTheBodySpins) {
  // Spinning about +Y at w = a quarter turn per second and pushed "forwards" at a = 2 m/s² all the
  // while: the push follows the nose round. After two seconds (half a turn) the velocity is
  // a/w (1 - cos wt, 0, sin wt) = (2a/w, 0, 0) and the position a/w (t - sin(wt)/w, 0, (1 - cos wt)/w);
  // pushed straight it would be (0, 0, 4) m.
  const float w = static_cast<float>(M_PI) / 2, a = 2.0f;
  cube.angularVelocity = {0, w, 0};
  // 100 steps of 0.02 s make the two seconds. The push has to be repeated because a force lasts
  // for one step, and each call takes the cube's heading at that moment.
  for (int i = 0; i < 100; ++i) {
    cube.addRelativeForce({0, 0, a}, ForceMode::Acceleration);
    steps(1);
  }
  // 2a/w = 4 / 1.571 = 2.55 m/s, and the position comes to (2.55, 0, 1.62) m. The tolerance of 0.1
  // absorbs the difference between finite steps and the exact integral.
  expectNear(cube.velocity, {2 * a / w, 0, 0}, 0.1f);
  expectNear(cube.transform().position(), {2 * a / w, 0, 2 * a / (w * w)}, 0.1f);
}

struct Blast {
  const char* name;
  Vector3 position;
  Vector3 expected;  // velocity after an impulse of 1000 N·s at the origin, radius 5, on 1 kg
};

class ExplosionPush : public PhysicsFixture, public ::testing::WithParamInterface<Blast> {};

// The push falls off linearly with the distance of the body's centre: 1000 × (1 - d / 5). At 2 m
// that is 600, at 4 m 200, and beyond 5 m nothing; on 1 kg the impulse in N·s equals the velocity
// in m/s.
TEST_P(ExplosionPush, PushesAwayFallingOffToTheRadius) {
  Rigidbody& crate = body("Crate", GetParam().position);
  crate.useGravity = false;
  crate.addExplosionForce(1000, {0, 0, 0}, 5, ForceMode::Impulse);
  steps(1);
  expectNear(crate.velocity, GetParam().expected, 0.5f, GetParam().name);
}

// At the very centre there is no direction away from the blast, and the rule is full strength
// straight up.
INSTANTIATE_TEST_SUITE_P(Cases, ExplosionPush,
                         ::testing::Values(Blast{"near", {2, 0, 0}, {600, 0, 0}},
                                           Blast{"far", {0, 0, -4}, {0, 0, -200}},
                                           Blast{"outside", {6, 0, 0}, {0, 0, 0}},
                                           Blast{"atCentre", {0, 0, 0}, {0, 1000, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ContactBeginsOnLandingAndEndsOnLeaving) {
  GameObject& g = ground();
  Rigidbody& crate = body("Crate", {0, 2, 0});
  listen(g, "ground");
  listen(crate.gameObject(), "crate");
  // The crate falls 1.5 m before its underside lands, about 28 steps, so it rests for some 70 more
  // in which no second begin may be reported.
  steps(100);
  EXPECT_EQ(journal, (std::vector<std::string>{"ground:contact:Crate", "crate:contact:Ground"}))
      << "one begin each, however long it rests there, the older collider first";
  // Emptied so that the second comparison holds nothing but the events of leaving.
  journal.clear();
  // Ten steps at 5 m/s against gravity lift it about 0.78 m and it is still rising, so it cannot
  // land again and add a new begin.
  crate.velocity = {0, 5, 0};
  steps(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"ground:contactEnd:Crate", "crate:contactEnd:Ground"}));
}

TEST_F(PhysicsFixture, ContactReportNamesTheOtherColliderAndWhereTheyTouch) {
  ground();
  // The underside starts 0.1 m above the ground and gets there in about seven steps, well within
  // the twenty.
  Rigidbody& crate = body("Crate", {3, 0.6f, 0});
  auto& caught = crate.gameObject().addComponent<Catch>();
  steps(20);
  // Must be an ASSERT: front() on an empty vector is undefined.
  ASSERT_EQ(caught.seen.size(), 1u);
  const Collision& c = caught.seen.front();
  EXPECT_EQ(c.gameObject().name(), "Ground");
  EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts.front().point.y, 0.0f, 0.05f);
  expectNear(c.contacts.front().normal, {0, 1, 0}, 1e-3f);  // from the ground towards the crate
  EXPECT_LT(c.relativeVelocity.y, 0.0f) << "it was falling onto the ground";
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestColliderAndSkipsTriggersAndIgnoredBodies) {
  box("Wall", {0, 0, 10}, {4, 4, 1});
  // The last argument makes this box a trigger. It lies between the crate and the wall, so each
  // filter setting below changes which of the three is met first.
  box("Zone", {0, 0, 5}, {4, 4, 1}, true);
  Rigidbody& crate = body("Crate", {0, 0, 2});
  crate.useGravity = false;
  // The direction is deliberately not of unit length. The distance must still come back in metres:
  // the crate's near face is at 2 - 0.5 = 1.5, not a third of that.
  auto hit = world.raycast({0, 0, 0}, {0, 0, 3}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Crate");
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  expectNear(hit->point, {0, 0, 1.5f}, 1e-3f);
  expectNear(hit->normal, {0, 0, -1}, 1e-3f);

  RaycastFilter pastCrate;
  pastCrate.ignore = &crate;
  hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, pastCrate);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Wall") << "the trigger in between does not stop rays";

  // The crate stays ignored, so with triggers counted the zone's face at 4.5 m comes before the
  // wall's at 9.5 m.
  pastCrate.hitTriggers = true;
  hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, pastCrate);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Zone");

  // The crate is the nearest thing, at 1.5 m, so a limit of 1 m ends the ray short of it.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 1.0f)) << "nothing within a metre";
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 1, 0}, 100));
  EXPECT_FALSE(world.raycast({0, 0, 10}, {0, 0, 1}, 100)) << "a ray starting inside the wall leaves it unhit";
}

TEST_F(PhysicsFixture, ARayThatIgnoresKinematicBodiesPassesACrowdButNotAFreeBody) {
  box("Wall", {0, 0, 20}, {4, 4, 1});
  for (int i = 0; i < 3; ++i) {
    // Three kinematic bodies at z = 4, 6 and 8, all in line before the free crate at 16 and the
    // wall at 20.
    Rigidbody& man = body("Man" + std::to_string(i), {0, 0, 4.0f + 2.0f * static_cast<float>(i)});
    man.isKinematic = true;
  }
  Rigidbody& crate = body("Crate", {0, 0, 16});
  crate.useGravity = false;
  steps(1);
  RaycastFilter sight;
  sight.ignoreKinematic = true;
  auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Man0");
  hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, sight);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Crate") << "a body that moves freely still blocks";
  // The two filters add up: kinematic bodies and this one free body are both passed over, leaving
  // the wall.
  sight.ignore = &crate;
  hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, sight);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
}

TEST_F(PhysicsFixture, RaycastMeetsATurnedBoxOnItsFace) {
  GameObject& post = box("Post", {0, 0, 10}, {2, 2, 2});
  post.transform().setRotation(Quaternion::euler(0, 45, 0));
  world.teleport(post, {0, 0, 10}, Quaternion::euler(0, 45, 0));  // statics move only by teleport
  // The ray runs 0.5 m off the centre to meet a face squarely inside its bounds; at x = 0 it would
  // strike the upright edge, where the normal is ambiguous.
  auto hit = world.raycast({0.5f, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  // The face towards the origin on the right has the normal (sin 45, 0, -cos 45) and lies 1 m from
  // the centre: 0.707 × 0.5 - 0.707 × (z - 10) = 1.
  EXPECT_NEAR(hit->point.z, 10.5f - std::sqrt(2.0f), 1e-3f);
  expectNear(hit->normal, {0.7071f, 0, -0.7071f}, 1e-3f);
}

namespace {

// For a ray that misses, distance and normal are not looked at.
struct RoundRay {
  const char* name;
  Vector3 origin, direction;
  bool hits;
  float distance;  // along the ray
  Vector3 normal;
};

class RaycastAgainstACharacter : public PhysicsFixture, public ::testing::WithParamInterface<RoundRay> {};

}  // namespace

/// A character's capsule, upright on a kinematic body (radius 0.5, 2 m from end to end, standing on
/// the origin), and a static ball beside it: where a ray meets their surfaces.
TEST_P(RaycastAgainstACharacter, MeetsItsSurface) {
  const RoundRay& ray = GetParam();
  GameObject& enemy = engine.createObject("Enemy");
  // Inactive while it is put together, so that body and capsule have their settings before the
  // object goes live.
  enemy.setActive(false);
  auto& rb = enemy.addComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& capsule = enemy.addComponent<CapsuleCollider>();
  // The centre 1 m up puts the lower end of the 2 m capsule on the object's origin.
  capsule.center = {0, 1, 0};
  enemy.setActive(true);
  GameObject& ball = engine.createObject("Ball");
  ball.setActive(false);
  // With a radius of 1 the ball spans z = 5 to 7, hence 5 m from the character's axis and 3 m for
  // the ray that comes back from z = 10.
  ball.transform().setPosition({0, 1, 6});
  ball.addComponent<SphereCollider>().radius = 1;
  ball.setActive(true);
  steps(1);
  auto hit = world.raycast(ray.origin, ray.direction, 20);
  ASSERT_EQ(hit.has_value(), ray.hits);
  // A miss leaves the optional empty, so the checks below must not dereference it.
  if (!ray.hits) return;
  EXPECT_NEAR(hit->distance, ray.distance, 1e-4f);
  expectNear(hit->point, ray.origin + ray.direction.normalized() * ray.distance, 1e-4f);
  expectNear(hit->normal, ray.normal, 1e-4f);
}

// Side: 5 - 0.5 = 4.5. The cap at 0.3 m off the axis is sqrt(0.5² - 0.3²) = 0.4 above its centre,
// so at 1.9 m, and 10 - 1.9 = 8.1; the normal is (0.3, 0.4) / 0.5. PastTheSide clears the radius
// by 1 cm.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastAgainstACharacter,
    ::testing::Values(RoundRay{"Side", {-5, 1, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
                      // 0.4 m off the axis: the side is sqrt(0.5² - 0.4²) = 0.3 m before it.
                      RoundRay{"Glancing", {-5, 1.2f, 0.4f}, {1, 0, 0}, true, 4.7f, {-0.6f, 0, 0.8f}},
                      RoundRay{"PastTheSide", {-5, 1, 0.51f}, {1, 0, 0}, false, 0, {}},
                      RoundRay{"OntoTheHead", {0, 10, 0}, {0, -1, 0}, true, 8.0f, {0, 1, 0}},
                      // 0.3 m off the axis, down onto the top cap (its centre 1.5 m up).
                      RoundRay{"IntoTheCapFromAbove", {0.3f, 10, 0}, {0, -1, 0}, true, 8.1f, {0.6f, 0.8f, 0}},
                      RoundRay{"StartingInsideLeavesItForTheBall", {0, 1, 0}, {0, 0, 1}, true, 5.0f, {0, 0, -1}},
                      RoundRay{"TheBallAlone", {0, 1, 10}, {0, 0, -1}, true, 3.0f, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, RaycastIntoACrowdMeetsTheFirstInLine) {
  for (int i = 0; i < 30; ++i) {
    GameObject& o = engine.createObject("Enemy" + std::to_string(i));
    o.setActive(false);
    // Five rows of six, 0.6 m apart, so the capsules overlap. The ray at x = 1.2 runs through the
    // column of index 2 and misses the neighbouring columns, which are 0.6 m away against a radius
    // of 0.5.
    o.transform().setPosition({static_cast<float>(i % 6) * 0.6f, 0, 5 + static_cast<float>(i / 6) * 0.6f});
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    o.addComponent<CapsuleCollider>().center = {0, 1, 0};
    o.setActive(true);
  }
  steps(1);
  auto hit = world.raycast({1.2f, 1, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Enemy2");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsFixture, RaycastHitsTheMeshOfARoad) {
  GameObject& road = engine.createObject("Road");
  // Heights count from the object's corner, so this shift puts the middle of the square at the
  // world's x = z = 0. The bump of 2 on a base of 1 gives the 3 m expected there.
  road.transform().setPosition({-5, 1, -5});
  auto& mesh = road.addComponent<MeshCollider>();
  mesh.columns = 3;
  mesh.cellSize = 5;
  mesh.heights = {0, 0, 0, 0, 2, 0, 0, 0, 0};  // a bump in the middle of a 10 m square
  auto hit = world.raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
  // One metre in from the corner on both axes. The surface is at 1.4 or 1.0 m depending on which
  // way the cell is split into triangles, and the bound of 1.5 accepts either.
  hit = world.raycast({-4, 10, -4}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_LT(hit->point.y, 1.5f);
  EXPECT_GT(hit->normal.y, 0.5f) << "the normal faces the ray";
}

TEST_F(PhysicsFixture, TeleportPutsABodyThereAndStopsIt) {
  ground();
  Rigidbody& crate = body("Crate", {0, 5, 0});
  crate.velocity = {3, 0, 0};
  crate.angularVelocity = {0, 2, 0};
  steps(10);
  world.teleport(crate.gameObject(), {10, 3, -4}, Quaternion::euler(0, 90, 0));
  // Checked before any step: the velocity is cleared by the teleport itself.
  EXPECT_EQ(crate.velocity, Vector3{});
  steps(1);
  // A leftover 3 m/s would have moved it 0.06 m in this step.
  EXPECT_NEAR(crate.transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().position().z, -4.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().position().y, 3.0f - 9.81f * kStep * kStep, 1e-3f) << "one step of falling";
  EXPECT_NEAR(crate.angularVelocity.length(), 0.0f, 1e-4f);
}

TEST_F(PhysicsFixture, MovingABodyByCodeKeepsItsVelocity) {
  Rigidbody& crate = body("Crate", {0, 0, 0});
  crate.useGravity = false;
  crate.velocity = {1, 0, 0};
  steps(1);
  // Unlike a teleport, setting the position leaves the velocity alone, so the next step adds 1 ×
  // 0.02 m along x from the new place.
  crate.transform().setPosition({0, 0, 50});
  steps(1);
  expectNear(crate.transform().position(), {kStep, 0, 50}, 1e-4f);
  expectNear(crate.velocity, {1, 0, 0}, 1e-4f);
}

TEST(PhysicsDeterminism, SameSceneSameMotion) {
  auto run = [] {
    // Declared before the engine that holds a pointer to it, so it is destroyed after the engine.
    engine::BulletWorld world;
    engine::Engine engine(enginetest::testConfig());
    engine.setPhysics(&world);
    engine.createObject("Ground").addComponent<PlaneCollider>();
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 6; ++i) {
      GameObject& o = engine.createObject("Crate");
      // A leaning tower: x alternates between 0 and 0.3, each crate is turned 10 degrees further,
      // and 1.05 m spacing leaves small gaps. The falls and collisions give any difference in
      // order a chance to grow.
      o.transform().setPosition({0.3f * static_cast<float>(i % 2), 0.6f + 1.05f * static_cast<float>(i), 0});
      o.transform().setRotation(Quaternion::euler(0, 10.0f * static_cast<float>(i), 0));
      crates.push_back(&o.addComponent<Rigidbody>());
      o.addComponent<BoxCollider>();
    }
    for (int i = 0; i < 200; ++i) engine.frame(kStep);
    std::vector<float> state;
    for (Rigidbody* c : crates) {
      Vector3 p = c->transform().position();
      // Copied out as plain floats, because the crates die with the engine when the lambda
      // returns.
      state.insert(state.end(), {p.x, p.y, p.z, c->velocity.x});
    }
    return state;
  };
  // Compared exactly, without tolerance: both runs must agree to the last bit that == can tell
  // apart.
  EXPECT_EQ(run(), run());
}

namespace {

struct ShapeCase {
  const char* name;
  // Adds the collider under test, and runs after the scale and the Rigidbody are in place.
  std::function<void(GameObject&)> add;
  float scale;
  float restingHeight;  // of the object's origin above the ground (m)
};

class ShapesOnGround : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

}  // namespace

TEST_P(ShapesOnGround, RestAtTheirScaledHalfHeight) {
  ground();
  GameObject& o = engine.createObject(GetParam().name);
  o.transform().setPosition({0, 3, 0});
  o.transform().setLocalScale(Vector3::one() * GetParam().scale);
  o.addComponent<Rigidbody>();
  GetParam().add(o);
  // Three seconds; even the longest fall, 3 m, takes under 0.8 s, and the rest is for settling.
  steps(150);
  EXPECT_NEAR(o.transform().position().y, GetParam().restingHeight, 0.02f);
}

// Resting height is the distance from the origin down to the collider's lowest point, times the
// scale: a 2 m box gives 1, doubled 2. The offset box reaches from 0 to 1, so its origin ends on
// the ground. Direction 0 lays the capsule along X, leaving its radius of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapesOnGround,
    ::testing::Values(
        ShapeCase{"box", [](GameObject& o) { o.addComponent<BoxCollider>().size = {1, 2, 1}; }, 1, 1.0f},
        ShapeCase{"scaledBox", [](GameObject& o) { o.addComponent<BoxCollider>().size = {1, 2, 1}; }, 2, 2.0f},
        ShapeCase{"offsetBox",
                  [](GameObject& o) {
                    auto& b = o.addComponent<BoxCollider>();
                    b.center = {0, 0.5f, 0};
                  },
                  1, 0.0f},
        ShapeCase{"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().radius = 0.7f; }, 1, 0.7f},
        ShapeCase{"standingCapsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(); }, 1, 1.0f},
        ShapeCase{"lyingCapsule", [](GameObject& o) { o.addComponent<CapsuleCollider>().direction = 0; }, 1, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });
