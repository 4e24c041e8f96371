#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "app/GameTypes.h"
#include "platform/ui/Animation.h"
#include "transport/CheckpostTrigger.h"

using namespace engine;
using namespace convoy;

namespace {

/// A check-post's volume at the origin and its barrier; a truck and trailer (two "Player"
/// colliders 8 m apart) driven through it along +z by moving its kinematic body.
struct CheckpostFixture : physicstest::PhysicsFixture {
  CheckpostFixture() { registerGameTypes(engine.types()); }

  GameObject& barrier = makeBarrier();
  GameObject& zone = makeZone();
  GameObject& truck = makeTruck();

  GameObject& makeBarrier() {
    GameObject& b = engine.createObject("Barrier");
    auto& anim = b.addComponent<Animation>();
    for (const char* name : {"CheckpostAnim", "ChekpostCloseAnim"}) {
      AnimationClip c;
      c.name = name;
      c.length = 1;
      c.tracks.push_back({"", AnimatedProperty::Rotation, {{0, 0, 0, 0}, {1, 0, 0, 80}}});
      anim.clips.push_back(c);
    }
    anim.playAutomatically = false;
    return b;
  }
  GameObject& makeZone() {
    GameObject& z = box("Zone", {0, 0, 0}, {10, 4, 30}, true);
    z.setActive(false);
    z.addComponent<CheckpostTrigger>().CheckpostTriger = &barrier;
    z.setActive(true);
    return z;
  }
  GameObject& makeTruck() {
    GameObject& o = engine.createObject("Truck");
    o.setTag("Player");
    o.setActive(false);
    o.transform().setPosition({0, 0, -40});
    o.addComponent<Rigidbody>().isKinematic = true;
    for (float z : {0.0f, -8.0f}) {
      GameObject& part = o.createChild(z == 0.0f ? "Cab" : "Trailer");
      part.setTag("Player");
      part.transform().setLocalPosition({0, 0, z});
      part.addComponent<BoxCollider>().size = {2.5f, 2, 4};
    }
    o.setActive(true);
    return o;
  }
  void driveTo(float z) {
    while (truck.transform().position().z < z) {
      truck.transform().translate({0, 0, 0.2f}, Space::World);
      steps(1);
    }
  }
  Animation& anim() { return *barrier.getComponent<Animation>(); }
};

}  // namespace

TEST_F(CheckpostFixture, TheArmComesDownOnlyWhenTheLastPartHasLeft) {
  steps(2);
  driveTo(-12);  // the cab is in
  EXPECT_TRUE(anim().isPlaying("CheckpostAnim"));
  EXPECT_EQ(zone.getComponent<CheckpostTrigger>()->inside, 1);
  driveTo(0);  // both parts in
  EXPECT_EQ(zone.getComponent<CheckpostTrigger>()->inside, 2);
  driveTo(18);  // the cab is out, the trailer still under the arm's way
  EXPECT_EQ(zone.getComponent<CheckpostTrigger>()->inside, 1);
  EXPECT_FALSE(anim().isPlaying("ChekpostCloseAnim"));
  driveTo(26);  // the trailer is out too
  EXPECT_EQ(zone.getComponent<CheckpostTrigger>()->inside, 0);
  EXPECT_TRUE(anim().isPlaying("ChekpostCloseAnim"));
}
