// The effects: every burst ends by itself, stands still while game time does, draws fewer
// particles when asked for fewer, and goes with the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/desktop/ParticleRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/desktop/WaterSurface.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshBuilder.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/TimeScript.h"
#include "shooting/Bomb.h"
#include "transport/Water_TriggreScript.h"
#include "vehicles/Boat.h"

namespace {

using engine::EffectKind;
using engine::EffectParticle;
using engine::Effects;

// The loops over the kinds go by this list, so a new kind is tested once it is added here.
constexpr EffectKind kAll[] = {EffectKind::Explosion, EffectKind::Burning,   EffectKind::MuzzleFlash,
                               EffectKind::Sparks,    EffectKind::Dust,      EffectKind::WheelDust,
                               EffectKind::Exhaust,   EffectKind::Downwash,  EffectKind::Splash,
                               EffectKind::Wake,      EffectKind::RainSplash};

// The time is an argument, so a test can look at any moment of a burst without running frames. By
// default the particles come at full density and with the ambient effects.
std::vector<EffectParticle> at(engine::Engine& e, double time, float density = 1.0f, bool ambient = true) {
  std::vector<EffectParticle> out;
  e.effects().particles(time, density, ambient, out);
  return out;
}

TEST(Effects, EveryKindShowsAtOnceAndNothingIsLeftAfterItsDuration) {
  engine::Engine e(enginetest::testConfig());
  for (EffectKind kind : kAll) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The kinds share one engine; a burst left from the kind before could otherwise show in place
    // of this one.
    e.effects().clear();
    e.effects().emit(kind, {1, 2, 3}, {0, 1, 0});
    bool shows = false;
    // Three moments are tried, and one with particles is enough: a kind may start late or be over
    // quickly.
    for (double t : {0.02, 0.1, 0.3}) shows = shows || !at(e, t).empty();
    EXPECT_TRUE(shows);
    float d = Effects::duration(kind);
    EXPECT_GT(d, 0.0f);
    EXPECT_LE(d, 6.0f) << "an effect hangs in the air";
    EXPECT_TRUE(at(e, d + 0.01).empty());
    // Has to come after the look past the end, since asking for the particles at that time is what
    // lets the ended burst go.
    EXPECT_EQ(e.effects().kept(), 0u) << "an ended burst is kept";
  }
}

// Positions are compared for exact equality: they have to follow from the time asked for, so that
// looking twice does not move anything. This is what keeps the effects still while the game is
// paused.
TEST(Effects, AStillClockGivesTheSamePicture) {
  engine::Engine e(enginetest::testConfig());
  e.effects().emit(EffectKind::Explosion, {0, 0, 0});
  auto a = at(e, 0.5), b = at(e, 0.5), c = at(e, 0.6);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  bool moved = a.size() != c.size();
  // Reached with differing counts, the loop does not run, as a changed count is already a change;
  // so c is not read past its end.
  for (std::size_t i = 0; !moved && i < a.size(); ++i) moved = !(a[i].position == c[i].position);
  EXPECT_TRUE(moved);
}

TEST(Effects, ParticlesAreFiniteAndNearWhereTheyStarted) {
  engine::Engine e(enginetest::testConfig());
  for (EffectKind kind : kAll) e.effects().emit(kind, {10, 0, -5}, {0, 0, 0}, 3.0f);  // no direction: up
  // Runs to 5.75 s, close to the 6 s that the duration test allows a burst at most.
  for (double t = 0.0; t < 6.0; t += 0.25) {
    for (const EffectParticle& p : at(e, t)) {
      ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
      EXPECT_LT(engine::distance(p.position, {10, 0, -5}), 80.0f);
      EXPECT_GE(p.color.a, 0.0f);
      EXPECT_LE(p.color.a, 1.0f);
      EXPECT_GT(p.size, 0.0f);
    }
  }
}

TEST(Effects, FewerWhenAskedAndOnlyEventsWithoutTheAmbientOnes) {
  engine::Engine e(enginetest::testConfig());
  e.effects().emit(EffectKind::Explosion, {0, 0, 0});
  e.effects().emit(EffectKind::Exhaust, {0, 0, 0});
  e.effects().emit(EffectKind::RainSplash, {0, 0, 0});
  // One moment is asked for three ways: full, at 0.4 density, and without the ambient effects.
  // Thinning must leave something to see, so the smaller count is also held above zero.
  std::size_t full = at(e, 0.2).size(), less = at(e, 0.2, 0.4f).size(), events = at(e, 0.2, 1.0f, false).size();
  EXPECT_LT(less, full);
  EXPECT_GT(less, 0u);
  EXPECT_LT(events, full);
  // With the exhaust alone in the list, an empty result shows that it is one of the ambient
  // effects; the count above could have dropped for the rain splash alone.
  e.effects().clear();
  e.effects().emit(EffectKind::Exhaust, {0, 0, 0});
  EXPECT_TRUE(at(e, 0.2, 1.0f, false).empty());
}

TEST(Effects, ABurstIsNotSeenBeforeItStartsAndTheOldestGoesWhenFull) {
  engine::Engine e(enginetest::testConfig());
  e.effects().emit(EffectKind::Sparks, {0, 0, 0});
  EXPECT_TRUE(at(e, -0.5).empty());
  // Together with the sparks this is 51 bursts more than are kept, so the count must stop at the
  // limit instead of growing.
  for (std::size_t i = 0; i < Effects::kMostBursts + 50; ++i) e.effects().emit(EffectKind::Burning, {0, 0, 0});
  EXPECT_EQ(e.effects().kept(), Effects::kMostBursts);
}

TEST(Effects, ASceneLoadEndsThemAll) {
  enginetest::QuietLog quiet;
  engine::Engine e(enginetest::testConfig());
  // A first scene is loaded before the burst, so that the second load replaces a running scene.
  ASSERT_TRUE(e.loadSceneFromText("A", R"({"objects": []})"));
  e.effects().emit(EffectKind::Burning, {0, 0, 0});
  EXPECT_EQ(e.effects().live(e.time().time()), 1u);
  ASSERT_TRUE(e.loadSceneFromText("B", R"({"objects": []})"));
  EXPECT_EQ(e.effects().live(e.time().time()), 0u);
}

}  // namespace

namespace {

// The camera moves about 0.36 m between the first two calls at the same time. A drop counts as
// kept when its position is exactly equal in both, which fails for places worked out relative to
// the camera.
TEST(Effects, RainLandsInPlacesOfItsOwnThatKeepStillAsTheCameraMoves) {
  std::vector<EffectParticle> here, moved, none;
  engine::ParticleRenderer::rainSplashes(12.3, {0, 1.5f, 0}, {0, 0, 1}, 90, 0.02f, here);
  engine::ParticleRenderer::rainSplashes(12.3, {0.2f, 1.5f, 0.3f}, {0, 0, 1}, 90, 0.02f, moved);
  engine::ParticleRenderer::rainSplashes(12.3, {0, 1.5f, 0}, {0, 0, 1}, 0, 0.02f, none);
  EXPECT_TRUE(none.empty());
  ASSERT_GT(here.size(), 40u);
  std::size_t kept = 0;
  for (const EffectParticle& p : here) {
    EXPECT_LE(engine::distance(p.position, {0, 0, 0}), 21.0f);
    EXPECT_NEAR(p.position.y, 0.02f, 0.2f);
    kept += std::count_if(moved.begin(), moved.end(), [&](const EffectParticle& q) { return q.position == p.position; });
  }
  // A quarter of the drops may differ, as the area around the camera has moved a little and need
  // not hold the same places at its edge.
  EXPECT_GT(kept, here.size() * 3 / 4) << "the drops slide with the camera";
}

}  // namespace

namespace {

TEST(Effects, WhatFallsIntoTheWaterSplashesAtItsSurfaceAndTheShipDoesNot) {
  enginetest::QuietLog quiet;
  engine::Engine e(enginetest::testConfig());
  engine::GameObject& water = e.createObject("Water");
  water.transform().setPosition({0, -2.5f, 0});
  engine::GameObject& surface = e.createObject("Surface");
  surface.transform().setPosition({0, -1.0f, 0});
  auto& trigger = water.addComponent<convoy::Water_TriggreScript>();
  trigger.surface = &surface;
  engine::GameObject& jeep = e.createObject("Jeep");
  jeep.setTag("Player");
  jeep.transform().setPosition({12, -1.8f, 3});
  auto& jeepCollider = jeep.addComponent<engine::BoxCollider>();
  engine::GameObject& ship = e.createObject("Ship");
  // The ship has the same tag as the jeep, so the tag alone cannot decide what splashes; the ship
  // differs by its Boat.
  ship.setTag("Player");
  ship.addComponent<convoy::Boat>();
  auto& shipCollider = ship.addComponent<engine::BoxCollider>();
  e.frame(0.02f);

  e.guard(trigger, "test", [&] { trigger.onTriggerEnter(shipCollider); });
  EXPECT_EQ(e.effects().live(e.time().time()), 0u) << "the ship sails";
  // No controller is set, so telling it fails; the splash comes first.
  e.guard(trigger, "test", [&] { trigger.onTriggerEnter(jeepCollider); });
  ASSERT_EQ(e.effects().live(e.time().time()), 1u);
  std::vector<EffectParticle> spray;
  e.effects().particles(e.time().time() + 0.3, 1.0f, true, spray);
  ASSERT_FALSE(spray.empty());
  for (const EffectParticle& p : spray) {
    // The surface is at -1.0, the jeep at -1.8 and the trigger at -2.5, so a limit of -1.2 tells a
    // splash at the surface from one at either of the others. Its x comes from the jeep at 12, not
    // from the water at 0.
    EXPECT_GT(p.position.y, -1.2f) << "at the surface, not down at the jeep";
    EXPECT_NEAR(p.position.x, 12.0f, 8.0f);
  }
}

}  // namespace

namespace {

TEST(WaterWaves, AWaterPlaneIsCutIntoCellsFacingAndCoveringAsBeforeAndOtherTrianglesStay) {
  engine::MeshData mesh;
  engine::MeshBuilder::addShape(mesh, engine::MeshShape::Plane, engine::Matrix4::scaling({10, 1, 7}), {0, 0.5f, 1, 0.8f});
  // A lone triangle after it, as another shape's would be.
  auto lone = static_cast<uint32_t>(mesh.vertices.size());
  for (engine::Vector3 p : {engine::Vector3{0, 3, 0}, engine::Vector3{1, 3, 0}, engine::Vector3{0, 3, 1}}) mesh.vertices.push_back({p, {0, 1, 0}});
  // The order lone, lone + 2, lone + 1 turns the triangle's face up: (0, 0, 1) cross (1, 0, 0) is
  // (0, 1, 0).
  mesh.indices.insert(mesh.indices.end(), {lone, lone + 2, lone + 1});
  // Half the length of the cross product of two edges is a triangle's area. The sum of its y parts
  // tells by its sign whether the triangles face up or down.
  auto measure = [](const engine::MeshData& m, std::size_t from, std::size_t to) {
    float sum = 0, up = 0;
    for (std::size_t i = from; i < to; i += 3) {
      const auto& a = m.vertices[m.indices[i]].position;
      engine::Vector3 n = engine::cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
      sum += n.length() / 2;
      up += n.y;
    }
    return std::pair{sum, up};
  };
  // The plane is two triangles, so its indices are the first 6 and the lone triangle's 3 come
  // after them.
  auto [before, facingBefore] = measure(mesh, 0, 6);
  engine::MeshData cut = mesh;
  engine::WaterSurface::subdivide(cut, 3.5f);
  // 10 m by 7 m in cells of at most 3.5 m: 3 by 2 of them, two triangles each, then the lone one.
  ASSERT_EQ(cut.indices.size(), 3u * 2u * 6u + 3u);
  // The cut plane takes 3 * 2 * 6 = 36 indices. Its area must still be the 70 square metres from
  // before, which gaps or overlaps would change.
  auto [after, facingAfter] = measure(cut, 0, 36);
  EXPECT_NEAR(after, before, 1e-3f);
  // The product is positive when both sums have the same sign, whichever way the plane faced at
  // first.
  EXPECT_GT(facingBefore * facingAfter, 0.0f) << "turned over";
  for (std::size_t i = 0; i < 36; ++i) {
    const auto& v = cut.vertices[cut.indices[i]];
    // The plane is centred on the origin, so half of 10 by 7 is the furthest a vertex may lie.
    EXPECT_LE(std::abs(v.position.x), 5.0f + 1e-4f);
    EXPECT_LE(std::abs(v.position.z), 3.5f + 1e-4f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
    EXPECT_EQ(v.rgba, mesh.vertices[0].rgba);
  }
  // The same index values are expected, so vertices that were there before the cut must keep their
  // numbers.
  EXPECT_EQ(std::vector<uint32_t>(cut.indices.end() - 3, cut.indices.end()), (std::vector<uint32_t>{lone, lone + 2, lone + 1}));
}

}  // namespace

namespace {

TEST(Effects, ABombGoesOffWhenTheClockThatRanRunsOutAndNotBeforeItRan) {
  enginetest::QuietLog quiet;
  engine::Engine e(enginetest::testConfig());
  engine::GameObject& controller = e.createObject("GameController");
  auto& clock = controller.addComponent<convoy::TimeScript>();
  // The clock stands at 0 from the start, the same value as when it has run out. The bomb has to
  // have seen it above 0 before it takes 0 as the end.
  clock.TimerVal = 0.0f;
  engine::GameObject& charge = e.createObject("Bomb");
  auto& bomb = charge.addComponent<convoy::Bomb>();
  bomb.timer = &clock;
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_TRUE(charge.activeSelf()) << "a clock that never ran set it off";
  // Five frames of 0.02 s are 0.1 s in all, far too little for the clock to run out, so the bomb
  // has seen it running and must still wait.
  clock.TimerVal = 3.0f;
  for (int i = 0; i < 5; ++i) e.frame(0.02f);
  EXPECT_EQ(e.effects().live(e.time().time()), 0u);
  // Set by hand instead of waiting 3 s; the next frame is the first in which the bomb can see the
  // end.
  clock.TimerVal = 0.0f;
  e.frame(0.02f);
  EXPECT_FALSE(charge.activeSelf());
  EXPECT_EQ(e.effects().live(e.time().time()), 2u) << "an explosion and its fire, once";
}

}  // namespace
