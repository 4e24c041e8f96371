// A jointed figure's limbs: they swing in step with the ground it covers, come together when it
// stops, go up to the gun when it aims, fling out when it has gone over, and stand still (written
// not at all) while it stands or the game is paused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineTestSupport.h"
#include "platform/combat/FigureMotion.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::FigureMotion;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Euler angles may come back as 330 for a limb tilted by -30 degrees. remainder folds them into
// -180 to 180, so the sign tells the direction: for an arm, negative is forward and up.
float pitchOf(GameObject& limb) { return std::remainder(limb.transform().localEulerAngles().x, 360.0f); }

struct Figure {
  engine::Engine engine{enginetest::testConfig()};
  GameObject& body = engine.createObject("Man");
  GameObject* legL = nullptr;
  GameObject* legR = nullptr;
  GameObject* armL = nullptr;
  GameObject* armR = nullptr;
  FigureMotion* motion = nullptr;

  // The limbs are handed over before the first frame, and that frame is run here so the tests
  // begin with a component that has already started.
  Figure() {
    auto limb = [&](const char* name) { return &body.createChild(name); };
    legL = limb("LegL");
    legR = limb("LegR");
    armL = limb("ArmL");
    armR = limb("ArmR");
    motion = &body.addComponent<FigureMotion>();
    motion->legL = legL;
    motion->legR = legR;
    motion->armL = armL;
    motion->armR = armR;
    engine.frame(kFrame);
  }
  /// Walks along +z at `speed` for `seconds`.
  void walk(float speed, float seconds) {
    // The body is moved before each frame, and the component has to work out the speed from that
    // movement, as nothing tells it. A length of kFrame gives exactly one pass, and speed 0 makes
    // the figure stand for the given time.
    for (float t = 0; t < seconds; t += kFrame) {
      engine::Vector3 p = body.transform().position();
      body.transform().setPosition({p.x, p.y, p.z + speed * kFrame});
      engine.frame(kFrame);
    }
  }
};

TEST(FigureMotion, WalkingSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
  Figure f;
  float most = 0;
  bool bothWays = false;
  float first = 0;
  for (int i = 0; i < 120; ++i) {
    f.walk(1.6f, kFrame);
    float l = pitchOf(*f.legL), r = pitchOf(*f.legR);
    EXPECT_NEAR(l, -r, 1.0f);
    // Near the middle of the swing the signs mean little, so only angles beyond 5 degrees are
    // compared. first keeps the side of the first such swing, and a later negative product with it
    // shows the leg reached the other side.
    if (std::abs(l) > 5.0f) {
      EXPECT_LT(l * pitchOf(*f.armL), 0.0f) << "the left arm swings against the left leg";
      if (first == 0) first = l;
      bothWays = bothWays || first * l < 0;
    }
    most = std::max(most, std::abs(l));
  }
  EXPECT_GT(most, 20.0f);
  EXPECT_LT(most, 50.0f);
  EXPECT_TRUE(bothWays);
  EXPECT_NEAR(f.motion->speed(), 1.6f, 0.1f);
}

TEST(FigureMotion, StoppedTheLegsComeTogetherAndStandingStillWritesNothing) {
  Figure f;
  f.walk(1.6f, 0.9f);
  f.walk(0.0f, 1.5f);
  EXPECT_NEAR(pitchOf(*f.legL), 0.0f, 0.5f);
  EXPECT_NEAR(pitchOf(*f.legR), 0.0f, 0.5f);
  auto version = f.legL->transform().version();
  for (int i = 0; i < 60; ++i) f.engine.frame(kFrame);
  EXPECT_EQ(f.legL->transform().version(), version) << "a figure standing still keeps being moved";
}

TEST(FigureMotion, AimingRaisesBothArmsAndAGunmanHoldsHisGunAtRest) {
  Figure f;
  f.motion->holdsGun = true;
  f.walk(0.0f, 1.0f);
  EXPECT_LT(pitchOf(*f.armR), -45.0f) << "the gun arm forward";
  EXPECT_NEAR(pitchOf(*f.armL), 0.0f, 1.0f);
  f.motion->aim = true;
  f.walk(0.0f, 1.0f);
  EXPECT_LT(pitchOf(*f.armR), -75.0f);
  EXPECT_LT(pitchOf(*f.armL), -60.0f);
}

TEST(FigureMotion, GoneOverItFlingsItsArmsOutAndAPausedGameMovesNothing) {
  Figure f;
  f.body.transform().setEulerAngles({-90, 0, 0});
  f.walk(0.0f, 1.0f);
  EXPECT_TRUE(f.motion->down());
  EXPECT_LT(pitchOf(*f.armL), -120.0f);
  engine::Vector3 arm = f.armL->transform().localEulerAngles();
  // Time is stopped before the body is stood up again. If the component still ran on, the arms
  // would start to come down, so exact equality shows that the pause holds them.
  f.engine.time().setTimeScale(0.0f);
  f.body.transform().setEulerAngles({0, 0, 0});
  for (int i = 0; i < 30; ++i) f.engine.frame(kFrame);
  EXPECT_EQ(f.armL->transform().localEulerAngles(), arm);
}

}  // namespace

namespace {

TEST(FigureMotion, LimbsThatArePartsOfTheFiguresModelSwingAboutTheirJointsInOneMesh) {
  engine::Engine engine{enginetest::testConfig()};
  GameObject& man = engine.createObject("Man");
  auto& model = man.addComponent<engine::MeshRenderer>();
  const engine::Vector3 hip{0.15f, 0.9f, 0}, shoulder{0.38f, 1.6f, 0};
  // Parts 0 and 1 are the legs, 2 the trunk, 3 and 4 the arms. A leg at height 0.45 hangs 0.45
  // below its hip at 0.9, and an arm at 1.25 hangs 0.35 below its shoulder at 1.6.
  for (engine::Vector3 at : {engine::Vector3{-0.15f, 0.45f, 0}, engine::Vector3{0.15f, 0.45f, 0}, engine::Vector3{0, 1.25f, 0},
                             engine::Vector3{-0.38f, 1.25f, 0}, engine::Vector3{0.38f, 1.25f, 0}}) {
    engine::MeshPart part;
    part.position = at;
    model.parts.push_back(part);
  }
  auto& motion = man.addComponent<FigureMotion>();
  // parts and joints run in parallel: left leg, right leg, left arm, right arm. Index 2 is left
  // out so the trunk stays put.
  motion.parts = {0, 1, 3, 4};
  motion.joints = {{-0.15f, 0.9f, 0}, hip, {-0.38f, 1.6f, 0}, shoulder};
  motion.holdsGun = true;
  engine.frame(kFrame);
  engine.frame(kFrame);
  // The gun arm forward at once, still hanging 0.35 m from its shoulder.
  EXPECT_LT(std::remainder(model.parts[4].rotation.x, 360.0f), -45.0f);
  EXPECT_NEAR(engine::distance(model.parts[4].position, shoulder), 0.35f, 1e-3f);
  // At 45 degrees the arm's position is 0.35 * sin 45, about 0.25 m, in front of the shoulder, so
  // 0.2 shows it was moved and not merely turned in place.
  EXPECT_GT(model.parts[4].position.z, 0.2f) << "forward";
  float most = 0;
  for (int i = 0; i < 90; ++i) {
    engine::Vector3 p = man.transform().position();
    man.transform().setPosition({p.x, p.y, p.z + 1.6f * kFrame});
    engine.frame(kFrame);
    most = std::max(most, std::abs(model.parts[1].rotation.x));
    EXPECT_NEAR(engine::distance(model.parts[1].position, hip), 0.45f, 1e-3f) << "the leg left its hip";
  }
  EXPECT_GT(most, 20.0f);
  EXPECT_EQ(model.parts[2].position, (engine::Vector3{0, 1.25f, 0})) << "the body is no limb";
  for (int i = 0; i < 90; ++i) engine.frame(kFrame);  // stops and the legs come together
  // Read only after the legs have settled, since the closing swing itself still changes the mesh.
  auto revision = model.revision();
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_EQ(model.revision(), revision) << "a man standing still is rebuilt";
}

}  // namespace
