// The effects: every burst ends by itself, stands still while game time does, draws fewer
// particles when asked for fewer, and goes with the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/desktop/ParticleRenderer.h"
#include "platform/render/Effects.h"

namespace {

using engine::EffectKind;
using engine::EffectParticle;
using engine::Effects;

constexpr EffectKind kAll[] = {EffectKind::Explosion, EffectKind::Burning,   EffectKind::MuzzleFlash,
                               EffectKind::Sparks,    EffectKind::Dust,      EffectKind::WheelDust,
                               EffectKind::Exhaust,   EffectKind::Downwash,  EffectKind::Splash,
                               EffectKind::Wake,      EffectKind::RainSplash};

std::vector<EffectParticle> at(engine::Engine& e, double time, float density = 1.0f, bool ambient = true) {
  std::vector<EffectParticle> out;
  e.effects().particles(time, density, ambient, out);
  return out;
}

TEST(Effects, EveryKindShowsAtOnceAndNothingIsLeftAfterItsDuration) {
  engine::Engine e(enginetest::testConfig());
  for (EffectKind kind : kAll) {
    SCOPED_TRACE(static_cast<int>(kind));
    e.effects().clear();
    e.effects().emit(kind, {1, 2, 3}, {0, 1, 0});
    bool shows = false;
    for (double t : {0.02, 0.1, 0.3}) shows = shows || !at(e, t).empty();
    EXPECT_TRUE(shows);
    float d = Effects::duration(kind);
    EXPECT_GT(d, 0.0f);
    EXPECT_LE(d, 6.0f) << "an effect hangs in the air";
    EXPECT_TRUE(at(e, d + 0.01).empty());
    EXPECT_EQ(e.effects().kept(), 0u) << "an ended burst is kept";
  }
}

TEST(Effects, AStillClockGivesTheSamePicture) {
  engine::Engine e(enginetest::testConfig());
  e.effects().emit(EffectKind::Explosion, {0, 0, 0});
  auto a = at(e, 0.5), b = at(e, 0.5), c = at(e, 0.6);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  bool moved = a.size() != c.size();
  for (std::size_t i = 0; !moved && i < a.size(); ++i) moved = !(a[i].position == c[i].position);
  EXPECT_TRUE(moved);
}

TEST(Effects, ParticlesAreFiniteAndNearWhereTheyStarted) {
  engine::Engine e(enginetest::testConfig());
  for (EffectKind kind : kAll) e.effects().emit(kind, {10, 0, -5}, {0, 0, 0}, 3.0f);  // no direction: up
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
  std::size_t full = at(e, 0.2).size(), less = at(e, 0.2, 0.4f).size(), events = at(e, 0.2, 1.0f, false).size();
  EXPECT_LT(less, full);
  EXPECT_GT(less, 0u);
  EXPECT_LT(events, full);
  e.effects().clear();
  e.effects().emit(EffectKind::Exhaust, {0, 0, 0});
  EXPECT_TRUE(at(e, 0.2, 1.0f, false).empty());
}

TEST(Effects, ABurstIsNotSeenBeforeItStartsAndTheOldestGoesWhenFull) {
  engine::Engine e(enginetest::testConfig());
  e.effects().emit(EffectKind::Sparks, {0, 0, 0});
  EXPECT_TRUE(at(e, -0.5).empty());
  for (std::size_t i = 0; i < Effects::kMostBursts + 50; ++i) e.effects().emit(EffectKind::Burning, {0, 0, 0});
  EXPECT_EQ(e.effects().kept(), Effects::kMostBursts);
}

TEST(Effects, ASceneLoadEndsThemAll) {
  enginetest::QuietLog quiet;
  engine::Engine e(enginetest::testConfig());
  ASSERT_TRUE(e.loadSceneFromText("A", R"({"objects": []})"));
  e.effects().emit(EffectKind::Burning, {0, 0, 0});
  EXPECT_EQ(e.effects().live(e.time().time()), 1u);
  ASSERT_TRUE(e.loadSceneFromText("B", R"({"objects": []})"));
  EXPECT_EQ(e.effects().live(e.time().time()), 0u);
}

}  // namespace

namespace {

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
  EXPECT_GT(kept, here.size() * 3 / 4) << "the drops slide with the camera";
}

}  // namespace
