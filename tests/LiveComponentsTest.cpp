// The per-type lists of live components and the cached world transforms: both are kept up to date
// by what changes, so every test changes things in many ways and compares with working it out
// afresh (a walk through the scene, the parent chain).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "EngineTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;
using enginetest::Probe;

namespace {

/// What a scene search finds: the components of type T that are enabled on active objects.
template <class T>
std::vector<T*> searched(Engine& engine) {
  // Walks the scene through findObjectsOfType, without the live lists, and keeps its order. That
  // makes the result usable both as a set and as the expected scene order.
  std::vector<T*> out;
  for (T* t : engine.findObjectsOfType<T>()) {
    if (t->isActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

// Compares the kept list with a new search in three ways. The unordered list must hold the same
// components, hold each of them once, and match the search exactly when asked for in scene order.
template <class T>
void expectListsAgree(Engine& engine, const std::string& step) {
  std::vector<T*> live = engine.liveComponents<T>();
  std::vector<T*> found = searched<T>(engine);
  // Sets are compared because liveComponents() promises no order here. They would also hide a
  // component listed twice, which the size check below catches.
  EXPECT_EQ(std::set<T*>(live.begin(), live.end()), std::set<T*>(found.begin(), found.end())) << step;
  EXPECT_EQ(live.size(), found.size()) << step << ": each once";
  EXPECT_EQ(engine.liveComponentsInSceneOrder<T>(), found) << step << ": in scene order";
}

void expectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  // The cached and walked values reach the same position through different sums, so they may
  // differ in the last digits.
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

/// The world position worked out from the local values up the parent chain.
Vector3 walkedPosition(const GameObject& o) {
  // Starts with the object's own position and takes it into the space of one ancestor after
  // another. With the hand at (2, 0, 0), the arm at (0, 1, 0) and the root moved to (5, 0, 0), it
  // becomes (2, 1, 0) and then (7, 1, 0).
  Vector3 p = o.transform().localPosition();
  for (const GameObject* a = o.parent(); a; a = a->parent()) {
    const Transform& t = a->transform();
    // Scale comes first, then rotation, then the parent's position. Another order would turn or
    // stretch the parent's own offset as well.
    p = t.localRotation() * scale(t.localScale(), p) + t.localPosition();
  }
  return p;
}

}  // namespace

TEST(LiveComponents, AreTheSetASceneSearchFindsThroughEveryKindOfChange) {
  // The probes keep a pointer to this journal. It is declared before the engine, so it is
  // destroyed after the engine and its probes.
  std::vector<std::string> journal;
  Engine engine{enginetest::testConfig()};
  GameObject& a = engine.createObject("A");
  GameObject& b = a.createChild("B");
  GameObject& c = b.createChild("C");
  GameObject& d = engine.createObject("D");
  auto probe = [&](GameObject& o) -> Probe& {
    Probe& p = o.addComponent<Probe>();
    p.journal = &journal;
    return p;
  };
  // Asked for before anything exists, and again once there is something: both ways fill a list.
  EXPECT_TRUE(engine.liveComponents<Probe>().empty());
  // The empty list has been asked for by now, so from here on the probes must be added to a list
  // that exists. The cameras and renderers are first asked for after they have been added.
  Probe& pa = probe(a);
  Probe& pb = probe(b);
  probe(c);
  Probe& pd = probe(d);
  Camera& cam = c.addComponent<Camera>();
  d.addComponent<Camera>();
  MeshRenderer& mr = b.addComponent<MeshRenderer>();

  auto all = [&](const std::string& step) {
    // The same comparison runs for four types after each step, so a change that updates the list
    // of one type but not that of another shows up with the step's name.
    expectListsAgree<Probe>(engine, step);
    expectListsAgree<Camera>(engine, step);
    expectListsAgree<MeshRenderer>(engine, step);
    expectListsAgree<Component>(engine, step);  // a base type: everything
  };
  // The steps build on each other: each one starts from the state the last one left, so their
  // order is part of the test. A component enabled under an inactive object, for instance, must
  // stay out of the lists until the next step switches the subtree on.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"built", [] {}},
      {"a component disabled", [&] { pb.setEnabled(false); }},
      {"a subtree switched off", [&] { b.setActive(false); }},
      {"a component enabled while its object is off", [&] { pb.setEnabled(true); }},
      {"the subtree switched on again", [&] { b.setActive(true); }},
      {"the root above it all switched off", [&] { a.setActive(false); }},
      {"and on", [&] { a.setActive(true); }},
      {"a component added to an active object", [&] { probe(c); }},
      {"a component added to an inactive object", [&] {
         // The object is switched off first, so the new probe must not enter the live lists until
         // the next step turns the object on.
         d.setActive(false);
         probe(d);
       }},
      {"that object on again", [&] { d.setActive(true); }},
      {"a root kept alive (it moves after the scene's roots)", [&] { engine.keepAlive(a); }},
      {"a new root after it", [&] { probe(engine.createObject("E")); }},
      {"a component destroyed", [&] {
         // A frame runs after destroy() and before the comparison, so the lists are checked once
         // the removal has gone through. The reference to the probe must not be used after this
         // step.
         engine.destroy(pd);
         engine.frame(0.02f);
       }},
      {"an object with components destroyed", [&] {
         // C carries two probes and a camera, so destroying the object must take entries out of
         // several lists at once.
         engine.destroy(c);
         engine.frame(0.02f);
       }},
      {"a renderer and a camera disabled", [&] {
         mr.setEnabled(false);
         pa.setEnabled(false);
       }},
  };
  for (const auto& [step, change] : steps) {
    // The change and the comparison alternate, so the lists are read between changes and have to
    // be brought up to date from a state that was already in use.
    change();
    all(step);
  }
  (void)cam;
}

TEST(LiveComponents, ASceneLoadReplacesTheLiveOnes) {
  Engine engine{enginetest::testConfig()};
  enginetest::QuietLog quiet;
  const char* scene = R"({"objects": [
    {"name": "One", "components": [{"type": "Camera"}], "children": [{"name": "Two", "components": [{"type": "Camera"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Camera"}]}]})";
  ASSERT_TRUE(engine.loadSceneFromText("First", scene));
  expectListsAgree<Camera>(engine, "first load");
  // The scene has three cameras, but the one under "Off" is inactive, which leaves two.
  ASSERT_EQ(engine.liveComponents<Camera>().size(), 2u);
  // The same text is loaded again, so leftovers of the first scene would show as four cameras
  // instead of two.
  ASSERT_TRUE(engine.loadSceneFromText("Second", scene));
  expectListsAgree<Camera>(engine, "second load");
  EXPECT_EQ(engine.liveComponents<Camera>().size(), 2u) << "the first scene's are gone";
}

TEST(CachedTransform, AMovedParentMovesItsChildrensCachedWorldPositions) {
  Engine engine{enginetest::testConfig()};
  GameObject& root = engine.createObject("Root");
  GameObject& arm = root.createChild("Arm");
  GameObject& hand = arm.createChild("Hand");
  GameObject& other = engine.createObject("Other");
  arm.transform().setLocalPosition({0, 1, 0});
  hand.transform().setLocalPosition({2, 0, 0});
  other.transform().setLocalPosition({10, 0, 0});
  // Read once, so that every world value is cached before the changes.
  auto check = [&](const std::string& step) {
    // Reading the positions fills the caches again, so the next change meets cached values that it
    // must make stale.
    for (GameObject* o : {&root, &arm, &hand}) {
      expectNear(o->transform().position(), walkedPosition(*o), step + ": " + o->name());
    }
  };
  check("as built");
  uint64_t before = hand.transform().version();
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"root moved", [&] { root.transform().setPosition({5, 0, 0}); }},
      {"root turned", [&] { root.transform().setLocalEulerAngles({0, 90, 0}); }},
      {"root scaled", [&] { root.transform().setLocalScale({2, 2, 2}); }},
      {"middle moved in the world", [&] { arm.transform().translate({0, 0, 3}, Space::World); }},
      {"middle turned", [&] { arm.transform().rotate({0, 0, 45}); }},
      {"root moved twice before a read", [&] {
         // The second move meets values that are already stale, since nothing was read after the
         // first. The final position must still be the one that counts.
         root.transform().setPosition({1, 1, 1});
         root.transform().setPosition({-3, 0, 2});
       }},
      {"hand set in the world", [&] { hand.transform().setPosition({7, 7, 7}); }},
  };
  for (const auto& [step, change] : steps) {
    change();
    check(step);
    uint64_t now = hand.transform().version();
    // The version is compared with the one before this step, so a single step that leaves it
    // unchanged is found. Most steps move the root or the arm and not the hand itself.
    EXPECT_NE(now, before) << step << ": the hand's version moves with anything above it";
    before = now;
  }
  // The parents are moved, turned and scaled by now, so setting a world position has to work back
  // through them to a local one. Reading it back shows that both directions agree.
  expectNear(hand.transform().position(), {7, 7, 7}, "set in the world, read in the world");
  // Taken right before the root moves, so a difference afterwards could come from that move alone.
  uint64_t otherVersion = other.transform().version();
  root.transform().setPosition({0, 0, 0});
  EXPECT_EQ(other.transform().version(), otherVersion) << "another tree is not touched";
  expectNear(hand.transform().rotation() * Vector3::forward(), hand.transform().forward(), "forward");
}
