// The first-person combat package in a small physics world: what a shot hits, the magazine and the
// reserve, the player's capsule against walls, the enemies' paths around buildings, their hunt and
// their idling while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameplaySceneSupport.h"
#include "PhysicsTestSupport.h"
#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/EnemyMarkers.h"
#include "platform/combat/FpsPlayer.h"
#include "platform/combat/MinimapDisplay.h"
#include "platform/combat/NavMesh.h"
#include "platform/combat/PlayerHealth.h"
#include "platform/combat/WeaponHolder.h"

namespace {

using engine::Vector3;

/// Stands in for the gameplay controller's pause flag.
class PauseFlag : public engine::Component {
  // The registered field name has to match the text that the pause test puts into area.pauseField,
  // as the area reaches the flag through strings rather than through this type.
  CONVOY_COMPONENT(PauseFlag)
  static void describe(engine::TypeBuilder<PauseFlag>& t) { t.field("IS_Paused", &PauseFlag::IS_Paused); }
  // Starts false, so enemies are free to act until the pause test raises it.
  bool IS_Paused = false;
};

/// Counts an enemy's deaths and notes how far it had fallen when each was counted.
class DeathCounter : public engine::Component {
  // Count is registered as an operation so that an event binding can call it by name, as the test
  // of the killing shot does.
  CONVOY_COMPONENT(DeathCounter)
  static void describe(engine::TypeBuilder<DeathCounter>& t) { t.op("Count", &DeathCounter::Count); }

 public:
  // Has to point at the enemy before its death event can fire, since Count reads straight through
  // it.
  engine::EnemyAgent* watched = nullptr;
  int deaths = 0;
  // Copied during the call, because the fall goes on afterwards and would hide whether it had
  // begun when the event went out.
  float fallenWhenCounted = 0.0f;
  void Count() {
    ++deaths;
    fallenWhenCounted = watched->fallen;
  }
};

// Builders shared by the tests below. Objects are put together while inactive and switched on
// last, so their components come alive with their neighbours and settings in place. Time runs
// through steps(), at 50 steps to the second.
struct CombatFixture : physicstest::PhysicsFixture {
  CombatFixture() {
    // Both helper types are registered before a test body runs, because the tests add them as
    // components and refer to them by name.
    engine.types().add<PauseFlag>();
    engine.types().add<DeathCounter>();
  }

  /// A flat floor 200 m across whose top is y = 0.
  void floor() { box("Floor", {0, -1, 0}, {200, 2, 200}); }

  /// An enemy standing at `at`, with a kinematic body and a capsule, under `parent`.
  engine::EnemyAgent& enemy(engine::GameObject& parent, const std::string& name, Vector3 at) {
    // Switching the object on again at the end does not start it while its parent is inactive.
    // Tests that fill an inactive arena can therefore still change the returned agent before
    // root.setActive(true).
    engine::GameObject& o = parent.createChild(name);
    o.setActive(false);
    o.transform().setPosition(at);
    auto& rb = o.addComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics world does not push the body or drop it; a
    // change of position in a test comes from the agent.
    rb.isKinematic = true;
    rb.useGravity = false;
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // The centre sits at half the height: 0.9 - 1.8 / 2 = 0, so the capsule's lowest point is the
    // object's origin and `at` is where the feet stand.
    capsule.center = {0, 0.9f, 0};
    auto& agent = o.addComponent<engine::EnemyAgent>();
    o.setActive(true);
    return agent;
  }

  /// The player's object at `at`: a kinematic body, its capsule and its health.
  engine::GameObject& playerBody(Vector3 at) {
    // Only the capsule's centre is set here; its radius and height stay at the component's
    // defaults. A test that needs more parts switches the object off again, adds them and switches
    // it back on.
    engine::GameObject& o = engine.createObject("Player");
    o.setActive(false);
    o.transform().setPosition(at);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    o.addComponent<engine::CapsuleCollider>().center = {0, 0.9f, 0};
    o.addComponent<engine::PlayerHealth>();
    o.setActive(true);
    return o;
  }

  /// A gun holder with one weapon, looking along +Z from `eye`.
  engine::WeaponHolder& shooter(Vector3 eye, int magazine = 30, int reserve = 0, int size = 30) {
    // The holder sits on the outer object, the camera on its child View and the weapon below that.
    // Turning the outer object therefore swings the eye and the gun together, and child(0) is the
    // View that some tests hang more guns on.
    engine::GameObject& o = engine.createObject("Shooter");
    o.setActive(false);
    engine::GameObject& view = o.createChild("View");
    view.transform().setPosition(eye);
    auto& cam = view.addComponent<engine::Camera>();
    engine::GameObject& gun = view.createChild("Gun");
    auto& w = gun.addComponent<engine::Weapon>();
    w.owned = true;
    w.magazine = magazine;
    w.reserve = reserve;
    w.magazineSize = size;
    // No spread, so a shot follows the camera's axis exactly and the tests can say what it must
    // strike.
    w.spread = 0.0f;
    // Against an enemy's 100 hit points this makes the fourth hit the deadly one: 70, 40, 10, then
    // below zero.
    w.damage = 30.0f;
    // Rounds per second: the gun is ready again 0.1 s after a shot.
    w.fireRate = 10.0f;
    w.reloadTime = 1.0f;
    auto& holder = o.addComponent<engine::WeaponHolder>();
    holder.aimCamera = &cam;
    // The list and the camera are filled in before the object goes active, because the step below
    // makes the holder choose its weapon from them.
    holder.weapons = {&w};
    o.setActive(true);
    steps(1);  // the holder takes up its start weapon
    return holder;
  }

  // Returns the area still inactive. The caller sets its player, pause source or limits, adds the
  // enemies below it and then activates the root, so the area starts with all of that known.
  engine::GameObject& arena(Vector3 size) {
    engine::GameObject& o = engine.createObject("Arena");
    o.setActive(false);
    auto& area = o.addComponent<engine::CombatArea>();
    area.size = size;
    return o;
  }
};

// Two enemies stand in one line with the gun, so the first shot shows that the nearer one takes
// the hit. A wall is then put between, and the unchanged hit points show that the second shot
// reached neither.
TEST_F(CombatFixture, AShotHitsTheFirstColliderOnItsRayAndNothingBehindAWall) {
  floor();
  engine::GameObject& root = arena({60, 20, 60});
  engine::EnemyAgent& near = enemy(root, "Near", {0, 0, 10});
  engine::EnemyAgent& far = enemy(root, "Far", {0, 0, 20});
  root.setActive(true);
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});

  engine::ShotResult first = gun.shoot();
  EXPECT_TRUE(first.enemy);
  EXPECT_EQ(first.object, &near.gameObject());
  // One hit of 30 from 100. The far man keeps all his points, so the round did not go on through
  // the first.
  EXPECT_FLOAT_EQ(near.hitPoints, 70.0f);
  EXPECT_FLOAT_EQ(far.hitPoints, 100.0f);

  box("Wall", {0, 2, 5}, {6, 4, 0.4f});
  // The wall is added to a world already running; a step passes before the next ray is cast.
  steps(1);
  engine::ShotResult blocked = gun.shoot();
  EXPECT_FALSE(blocked.enemy);
  EXPECT_EQ(blocked.object->name(), "Wall");
  // The near face of the wall: its centre at 5 less half its depth of 0.4 gives 4.8.
  EXPECT_NEAR(blocked.point.z, 4.8f, 0.05f);
  EXPECT_FLOAT_EQ(near.hitPoints, 70.0f);
  EXPECT_FLOAT_EQ(far.hitPoints, 100.0f);
}

// Kills with repeated hits and then looks at the pose after the fall, not just at the dead flag,
// because a later shot at the same height must find nothing there.
TEST_F(CombatFixture, EnemiesDieFromEnoughHitsFallAndStayDown) {
  floor();
  engine::GameObject& root = arena({60, 20, 60});
  engine::EnemyAgent& target = enemy(root, "Target", {0, 0, 10});
  root.setActive(true);
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});
  // Three hits would leave 10 of the 100 points; the fourth brings the total to 120. shoot() is
  // called directly, so the wait between rounds that pull() keeps does not matter here.
  for (int i = 0; i < 4; ++i) gun.shoot();
  // 60 steps are 1.2 seconds, enough for the fall to run to its end.
  steps(60);
  EXPECT_TRUE(target.dead());
  // The angle is read in the range 0 to 360, so a quarter turn backwards about x, -90, shows as
  // 270.
  EXPECT_NEAR(target.transform().eulerAngles().x, 270.0f, 1.0f);  // on its back
  // Shots now pass over the body.
  EXPECT_FALSE(gun.shoot().enemy);
}

// Follows the rounds through two magazines and an empty reserve by feeding pull() one frame at a
// time. pull() returns true on a frame in which a shot goes off, so the sum counts shots.
TEST_F(CombatFixture, AMagazineEmptiesThenReloadsFromTheReserve) {
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0}, 3, 5, 3);
  engine::Weapon& w = *gun.held();
  const float frame = 1.0f / 60.0f;
  int shots = 0;
  // At ten rounds a second there is time for far more than three shots, so the magazine is what
  // stops the fire. The reload then begins by itself, with the trigger still held.
  for (int i = 0; i < 60; ++i) shots += gun.pull(true, frame) ? 1 : 0;  // one second, trigger held
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(w.magazine, 0);
  EXPECT_TRUE(gun.reloading);
  // The reload began before the first second was over and takes one second, so these 60 frames
  // carry it past its end.
  for (int i = 0; i < 60; ++i) gun.pull(false, frame);
  EXPECT_EQ(w.magazine, 3);
  // Three of the five spare rounds went into the magazine, which leaves two.
  EXPECT_EQ(w.reserve, 2);
  EXPECT_FALSE(gun.reloading);

  // The last two rounds: a reload moves only what is left, and then nothing more comes.
  for (int i = 0; i < 60; ++i) gun.pull(true, frame);
  // 70 frames outlast the one-second reload. The magazine has room for three but the reserve holds
  // two, so the result is two and nothing, never a negative reserve.
  for (int i = 0; i < 70; ++i) gun.pull(false, frame);
  EXPECT_EQ(w.magazine, 2);
  EXPECT_EQ(w.reserve, 0);
  // The last two rounds go, and with no reserve the gun must not enter a reload it could not
  // finish.
  for (int i = 0; i < 60; ++i) gun.pull(true, frame);
  EXPECT_EQ(w.magazine, 0);
  EXPECT_FALSE(gun.reloading);
  EXPECT_FALSE(gun.pull(true, frame));
}

// The movement ends where it began, so the final pose alone would prove nothing. The loop
// therefore keeps the lowest height and the largest roll seen on the way.
TEST_F(CombatFixture, TheGunInTheHandsGoesThroughAReloadMovementAndBackToWhereItWas) {
  // One round in a magazine of three, with spares, so that Reload() has something to do.
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0}, 1, 5, 3);
  engine::Weapon& w = *gun.held();
  engine::GameObject& model = w.gameObject().createChild("Model");
  model.transform().setLocalPosition({0.01f, 0.02f, 0.03f});
  w.model = &model;
  // Read back from the transform rather than repeated as numbers, so the comparison at the end is
  // with the pose the model really had.
  const Vector3 rest = model.transform().localPosition();
  gun.Reload();
  float lowest = rest.y;
  float turned = 0;
  // 70 frames of 1/60 s are a little over the reload time, so the loop also sees the gun come back
  // to rest.
  for (int i = 0; i < 70; ++i) {  // the reload takes a second
    gun.pull(false, 1.0f / 60.0f);
    steps(1);
    lowest = std::min(lowest, model.transform().localPosition().y);
    // remainder() folds the angle into -180 to 180. A roll of -10 degrees that reads as 350 counts
    // as 10, not as 350, and would not pass for a large turn.
    turned = std::max(turned, std::abs(std::remainder(model.transform().localEulerAngles().z, 360.0f)));
  }
  EXPECT_FALSE(gun.reloading);
  EXPECT_LT(lowest, rest.y - 0.03f) << "the gun dips";
  EXPECT_GT(turned, 20.0f) << "and rolls over to show its magazine";
  EXPECT_NEAR(engine::distance(model.transform().localPosition(), rest), 0.0f, 1e-4f);
  // Folded in the same way, since a rest angle a hair below zero may read as almost 360.
  EXPECT_NEAR(std::remainder(model.transform().localEulerAngles().z, 360.0f), 0.0f, 1e-3f);
}

// Four guns of which number 2 is not owned: switching has to go 0, 1, 3 and back to 0, which
// covers both the gap and the wrap at the end of the list.
TEST_F(CombatFixture, SwitchingGoesToTheNextOwnedWeaponRoundTheList) {
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});
  engine::GameObject& view = gun.gameObject().child(0);
  std::vector<engine::Weapon*> list = {gun.held()};
  for (int i = 1; i < 4; ++i) {
    auto& w = view.createChild("Gun" + std::to_string(i)).addComponent<engine::Weapon>();
    // Leaves exactly one hole in the list, between two owned guns.
    w.owned = i != 2;
    list.push_back(&w);
  }
  // The held gun stays at index 0, so `current` still names the weapon in the hands after the list
  // is replaced.
  gun.weapons = {list[0], list[1], list[2], list[3]};
  gun.SwitchWeapon();
  EXPECT_EQ(gun.current, 1);
  gun.SwitchWeapon();
  EXPECT_EQ(gun.current, 3);  // 2 is not owned
  gun.SwitchWeapon();
  EXPECT_EQ(gun.current, 0);
  // Asking outright for the gun that is not owned leaves the choice where it was.
  gun.Select(2);
  EXPECT_EQ(gun.current, 0);
}

// Drives a CharacterMotor directly with chosen movements per step. The position is passed in and
// handed back as a value, so each loop feeds the last result into the next call and the player's
// own object stays where it was put.
TEST_F(CombatFixture, ThePlayersCapsuleWalksOnTheGroundAndStopsAtAWall) {
  floor();
  box("Wall", {0, 2, 6}, {10, 4, 0.5f});
  box("Kerb", {-6, 0.15f, 3}, {2, 0.3f, 2});
  engine::GameObject& o = playerBody({0, 1, 0});
  // Off again while the player component is added, so that it starts with the body, capsule and
  // health already beside it.
  o.setActive(false);
  auto& rb = *o.getComponent<engine::Rigidbody>();
  auto& player = o.addComponent<engine::FpsPlayer>();
  o.setActive(true);
  engine::CharacterMotor motor;
  engine::RaycastFilter filter;
  // The motor's queries start where the player's own body stands; without this the capsule could
  // be stopped by itself.
  filter.ignore = &rb;
  Vector3 feet = o.transform().position();
  // No movement is asked for, so the descent from one metre up is the motor's own doing. 50 calls
  // of 0.02 s make one second.
  for (int i = 0; i < 50; ++i) feet = motor.move(world, feet, {0, 0, 0}, 0.02f, filter);
  EXPECT_TRUE(motor.grounded);
  EXPECT_NEAR(feet.y, 0.0f, 0.05f);  // fell the metre onto the floor
  // Asks for 200 x 0.1 = 20 m forward although the wall is 6 m away, so it keeps pressing long
  // after contact.
  for (int i = 0; i < 200; ++i) feet = motor.move(world, feet, {0, 0, 0.1f}, 0.02f, filter);
  // The wall's centre at 6, less half its thickness of 0.25 and the capsule's radius of 0.4, gives
  // 5.35 for the middle of the body.
  EXPECT_NEAR(feet.z, 6 - 0.25f - 0.4f, 0.05f);  // against the wall, not through it
  // Half of the movement still points into the wall. Up to 10 m sideways are asked for and the
  // wall ends at x = -5, so passing -7 means it slid along and came free of the end.
  for (int i = 0; i < 100; ++i) feet = motor.move(world, feet, {-0.1f, 0, 0.05f}, 0.02f, filter);
  EXPECT_LT(feet.x, -7.0f);  // slid along the wall and went on
  (void)player;
  Vector3 kerb{-6, 0, 0.5f};
  feet = kerb;
  // The kerb begins at z = 3 - 1 = 2. Starting at 0.5 and going 20 x 0.1 = 2 m ends at 2.5, on top
  // of it, where the height is 0.15 + 0.15 = 0.3.
  for (int i = 0; i < 20; ++i) feet = motor.move(world, feet, {0, 0, 0.1f}, 0.02f, filter);
  EXPECT_NEAR(feet.y, 0.3f, 0.05f);  // stepped up onto the kerb
}

// Checks the path twice: first the corner points the mesh gives for a way from one side of the
// building to the other, then a hunter that really has to walk it.
TEST_F(CombatFixture, AnEnemyFindsAPathAroundABuildingToThePlayer) {
  floor();
  box("Building", {0, 4, 0}, {20, 8, 6});
  engine::GameObject& root = arena({80, 20, 80});
  engine::GameObject& playerObject = engine.createObject("Player");
  playerObject.transform().setPosition({0, 0, 15});
  playerObject.addComponent<engine::PlayerHealth>();
  // Set before the root goes active; the hunter gets the player it walks towards through the area.
  root.getComponent<engine::CombatArea>()->player = &playerObject;
  engine::EnemyAgent& hunter = enemy(root, "Hunter", {0, 0, -15});
  hunter.huntPlayer = true;
  hunter.sightRange = 0.0f;  // cannot see through the building, so it keeps walking
  root.setActive(true);
  // The mesh is asked for after one step of the active area, and the test stops at ready() if it
  // is not built by then.
  steps(1);

  const engine::NavMesh& nav = root.getComponent<engine::CombatArea>()->navMesh();
  ASSERT_TRUE(nav.ready());
  std::vector<Vector3> path = nav.findPath({0, 0, -15}, {0, 0, 15});
  // Start and end alone would be a straight line through the building, so at least one corner has
  // to lie between them.
  ASSERT_GE(path.size(), 3u);
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += distance(path[i - 1], path[i]);
  // The footprint reaches x = 10 and z = 3 from the middle. Around two of its corners the shortest
  // way is about 15.6 + 6 + 15.6 = 37 m, so 35 separates going round from going through.
  EXPECT_GT(length, 35.0f);  // straight through would be 30
  for (const Vector3& p : path) {
    EXPECT_FALSE(std::abs(p.x) < 10.0f && std::abs(p.z) < 3.0f) << p.x << " " << p.z;
  }

  // Twenty seconds of walking, for a way of some 37 m.
  steps(50 * 20);
  Vector3 at = hunter.transform().position();
  EXPECT_LT(distance(at, playerObject.transform().position()), 4.0f);
}

// Two guards look at the same player: one with another enemy in the line of sight, one with a wall
// in it. Both should otherwise see him, so the difference comes from what stands between.
TEST_F(CombatFixture, AGuardSeesThePlayerPastOtherMenButNotThroughAWall) {
  floor();
  engine::GameObject& root = arena({80, 20, 80});
  engine::GameObject& playerObject = playerBody({0, 0, 14});
  root.getComponent<engine::CombatArea>()->player = &playerObject;
  // A wall just behind the player does not hide them: the sight line ends at their chest.
  box("Backdrop", {0, 2, 14.6f}, {10, 4, 0.4f});
  engine::EnemyAgent& watcher = enemy(root, "Watcher", {0, 0, 0});
  enemy(root, "InFront", {0, 0, 5});
  engine::EnemyAgent& hidden = enemy(root, "Hidden", {8, 0, 0});
  // The line from (8, 0) to the player at (0, 14) crosses z = 6 at x = 8 - 8 x 6 / 14, about 4.6.
  // The screen reaches from x = 2.6 to 6.6 there and leaves the watcher's line along x = 0 open.
  box("Screen", {4.6f, 2, 6}, {4, 4, 0.4f});  // across its line of sight only
  // The player lies atan(8 / 14), about 30 degrees, to this guard's left. Without the turn he
  // might fail to see for the wrong reason, by facing elsewhere.
  hidden.transform().setRotation(engine::Quaternion::euler(0, -30, 0));  // facing the player
  root.setActive(true);
  steps(30);
  EXPECT_TRUE(watcher.huntPlayer) << "the man in between does not block the view";
  EXPECT_FALSE(hidden.huntPlayer) << "the wall does";
}

// Runs the same hunt paused and then unpaused. The second half matters as much as the first: it
// shows that these enemies do walk and fire, so their standing still was the flag's work.
TEST_F(CombatFixture, EnemiesDoNothingWhileTheGameIsPaused) {
  floor();
  engine::GameObject& flagObject = engine.createObject("GameController");
  auto& flag = flagObject.addComponent<PauseFlag>();
  engine::GameObject& root = arena({80, 20, 80});
  auto& area = *root.getComponent<engine::CombatArea>();
  // The flag is named in three parts: the object, the component on it and the field in that
  // component.
  area.pauseSource = &flagObject;
  area.pauseComponent = "PauseFlag";
  area.pauseField = "IS_Paused";
  engine::GameObject& playerObject = engine.createObject("Player");
  playerObject.transform().setPosition({0, 0, 12});
  auto& health = playerObject.addComponent<engine::PlayerHealth>();
  area.player = &playerObject;
  // Both start 50 m from the player's line, far enough that they have to walk before the fight.
  engine::EnemyAgent& a = enemy(root, "A", {-3, 0, -38});
  engine::EnemyAgent& b = enemy(root, "B", {3, 0, -38});
  a.huntPlayer = b.huntPlayer = true;
  root.setActive(true);
  steps(1);

  flag.IS_Paused = true;
  // Taken after the first step and after the flag is raised, so the positions can be compared for
  // exact equality.
  Vector3 atA = a.transform().position(), atB = b.transform().position();
  // Six seconds, long enough for a hunter that ignored the flag to be well on its way.
  steps(300);
  EXPECT_EQ(a.transform().position(), atA);
  EXPECT_EQ(b.transform().position(), atB);
  EXPECT_FLOAT_EQ(health.health, 100.0f);

  flag.IS_Paused = false;
  steps(300);
  EXPECT_GT(distance(a.transform().position(), atA), 3.0f);
  EXPECT_GT(distance(b.transform().position(), atB), 3.0f);
  // Another thirty seconds, for closing in and firing.
  steps(50 * 30);
  EXPECT_LT(health.health, 100.0f);  // they came close and fired
}

// Measures movement from outside, as the change of position in each step, and checks it against
// the area's own count of advancers. The limit must hold at each step, must be reached, and must
// pass round to all five.
TEST_F(CombatFixture, HuntersOfAnAreaThatAdvancesInTurnsRunAFewAtATimeAndAllComeOn) {
  floor();
  engine::GameObject& root = arena({120, 20, 120});
  auto& area = *root.getComponent<engine::CombatArea>();
  // At most two hunters may be on the move at once.
  area.advancing = 2;
  engine::GameObject& playerObject = engine.createObject("Player");
  playerObject.transform().setPosition({0, 0, 40});
  playerObject.addComponent<engine::PlayerHealth>();
  area.player = &playerObject;
  std::vector<engine::EnemyAgent*> hunters;
  for (int i = 0; i < 5; ++i) {
    // Five men in a row at x = -8, -4, 0, 4 and 8.
    engine::EnemyAgent& e = enemy(root, "H" + std::to_string(i), {-8.0f + 4.0f * static_cast<float>(i), 0, -40});
    e.huntPlayer = true;
    e.sightRange = 0.0f;  // never stops to fire: every step is an advance or a hold
    e.rushTime = 2.0f;
    e.holdTime = 2.0f;
    hunters.push_back(&e);
  }
  root.setActive(true);
  steps(1);
  // Starting places, kept for the check at the end that each hunter got somewhere.
  std::vector<Vector3> from;
  for (auto* h : hunters) from.push_back(h->transform().position());
  std::size_t most = 0;
  // Twelve seconds hold six rushes of two seconds one after the other. With two men at a time that
  // is room for about twelve turns among five hunters.
  for (int step = 0; step < 50 * 12; ++step) {
    std::vector<Vector3> before;
    for (auto* h : hunters) before.push_back(h->transform().position());
    steps(1);
    std::size_t moving = 0;
    for (std::size_t i = 0; i < hunters.size(); ++i) {
      // The small threshold keeps rounding in the position from counting as a step.
      if (distance(hunters[i]->transform().position(), before[i]) > 1e-4f) ++moving;
    }
    most = std::max(most, moving);
    EXPECT_LE(area.advancers(), 2u);
  }
  // Exactly two: fewer would mean that the limit is never used to the full.
  EXPECT_EQ(most, 2u);
  for (std::size_t i = 0; i < hunters.size(); ++i) {
    EXPECT_GT(distance(hunters[i]->transform().position(), from[i]), 5.0f) << "hunter " << i << " never had a turn";
  }

  // A dead hunter gives its turn back.
  for (auto* h : hunters) h->takeHit(1000.0f);
  // Checked without another step, so the turns are given back inside takeHit() and not at some
  // later update.
  EXPECT_EQ(area.advancers(), 0u);
}

// Four ranges are fought at the same time, each with its own arena, player and enemy. One shot per
// fight gives both numbers: the health lost is the damage at that range, the step of the loss is
// the reaction time.
TEST_F(CombatFixture, AnEnemyHitsLessHardAndAimsLongerAtTheFarEndOfItsRange) {
  struct Case {
    const char* what;
    float distance;
    float damageTaken;  // per hit, of damage 10 with farDamage 0.5
  };
  // The damage is full up to half the range and then falls evenly to the far share. At 22.5 of 30
  // m it is halfway down: 10 x (1 - 0.5 x 0.5) = 7.5. At 29.5 m the formula gives about 5.17,
  // within the tolerance of the 5.1 listed.
  const Case cases[] = {
      {"close", 5.0f, 10.0f},
      {"at half the range", 15.0f, 10.0f},
      {"at three quarters", 22.5f, 7.5f},
      {"at the end of the range", 29.5f, 5.1f},
  };
  // Each case a fight of its own, side by side on one floor.
  floor();
  struct Fight {
    engine::PlayerHealth* health;
    // -1 means not hit yet, because step 0 is a possible answer.
    int firstHit = -1;
  };
  std::vector<Fight> fights;
  // The fights stand at x = -60, -20, 20 and 60. The arenas are 30 wide, so 10 m stay free between
  // neighbours.
  float x = -60.0f;
  for (const Case& c : cases) {
    engine::GameObject& root = arena({30, 20, 70});
    // Moved before the enemy is created. The enemy's place is set in world coordinates, hence the
    // x in its position too.
    root.transform().setPosition({x, 0, 0});
    engine::GameObject& playerObject = engine.createObject("Player");
    playerObject.transform().setPosition({x, 0, c.distance});
    Fight fight{&playerObject.addComponent<engine::PlayerHealth>()};
    root.getComponent<engine::CombatArea>()->player = &playerObject;
    engine::EnemyAgent& e = enemy(root, "Shooter", {x, 0, 0});
    e.fireRange = 30.0f;
    e.damage = 10.0f;
    e.farDamage = 0.5f;
    e.accuracy = 10.0f;  // every shot hits
    e.reactionTime = 0.5f;
    e.farReactionTime = 2.5f;
    // Far longer than the five seconds simulated, so no second shot can add to the damage being
    // measured.
    e.fireInterval = 100.0f;
    root.setActive(true);
    fights.push_back(fight);
    x += 40.0f;
  }
  for (int step = 0; step < 50 * 5; ++step) {
    steps(1);
    for (Fight& f : fights) {
      // Keeps the first step with lost health; later steps leave it alone.
      if (f.firstHit < 0 && f.health->health < 100.0f) f.firstHit = step;
    }
  }
  for (std::size_t i = 0; i < fights.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Stops here if nobody was hit, as -1 would otherwise be turned into a time.
    ASSERT_GE(fights[i].firstHit, 0);
    EXPECT_NEAR(100.0f - fights[i].health->health, c.damageTaken, 0.15f);
    // The first shot waits the reaction time for that range (give or take its spread of a quarter).
    float reaction = 0.5f + 2.0f * std::min(1.0f, c.distance / 30.0f);
    // 50 steps make a second.
    float seconds = static_cast<float>(fights[i].firstHit) / 50.0f;
    // At 5 m the reaction is 0.5 + 2 x 5 / 30 = 0.83 s, so the hit has to come between about 0.63
    // and 1.33 s. At 29.5 m it is about 2.47 s, with bounds near 1.85 and 3.46. The upper bound
    // has a fixed quarter second to spare.
    EXPECT_GT(seconds, reaction * 0.75f);
    EXPECT_LT(seconds, reaction * 1.3f + 0.25f);
  }
}

// Sight is switched off for both guards and the shot strikes neither, which leaves the sound as
// the thing that can alarm them.
TEST_F(CombatFixture, AGuardNoticesTheSoundOfAShotWithinHearing) {
  floor();
  engine::GameObject& root = arena({200, 20, 200});
  engine::EnemyAgent& close = enemy(root, "Close", {0, 0, 40});
  engine::EnemyAgent& deaf = enemy(root, "Deaf", {0, 0, 95});
  close.sightRange = deaf.sightRange = 0.0f;
  root.setActive(true);
  engine::WeaponHolder& gun = shooter({0, 1.2f, -10});
  // The eye hangs below the turned object and swings around the origin with it, from (0, 1.2, -10)
  // to (-10, 1.2, 0). That puts Close about 41 m and Deaf about 95 m from the gun.
  gun.gameObject().transform().setRotation(engine::Quaternion::euler(0, 90, 0));  // shoots away from both
  steps(1);
  gun.shoot();
  // Asked straight after the shot, without a step: the alarm is raised within shoot().
  EXPECT_TRUE(close.huntPlayer);
  EXPECT_FALSE(deaf.huntPlayer);
}

// Plays one scene twice, with the player's controls hidden and then showing. The watcher tests
// sight and fire, the listener tests hearing.
TEST_F(CombatFixture, TheFightWaitsUntilThePlayerHasControl) {
  // Through the intro's fly-over the player's controls are hidden: nobody looks, hears, walks or
  // fires until they show.
  floor();
  engine::GameObject& controls = engine.createObject("Controls");
  // Hidden before the area goes active, so there is no step in which the fight is open.
  controls.setActive(false);
  engine::GameObject& root = arena({80, 20, 80});
  auto& area = *root.getComponent<engine::CombatArea>();
  area.playerControls = &controls;
  engine::GameObject& playerObject = engine.createObject("Player");
  playerObject.transform().setPosition({0, 0, 8});
  auto& health = playerObject.addComponent<engine::PlayerHealth>();
  area.player = &playerObject;
  engine::EnemyAgent& watcher = enemy(root, "Watcher", {0, 0, -4});   // sees the player
  engine::EnemyAgent& listener = enemy(root, "Listener", {20, 0, -30});
  // Blind, so that this man can be tested by calling hear() on him.
  listener.sightRange = 0.0f;
  root.setActive(true);
  Vector3 at = watcher.transform().position();
  steps(50 * 8);
  EXPECT_FALSE(watcher.huntPlayer);
  // Exact equality: in eight seconds with the player 12 m ahead he may not shift at all.
  EXPECT_EQ(watcher.transform().position(), at);
  listener.hear({0, 0, 0});
  EXPECT_FALSE(listener.huntPlayer);
  EXPECT_FLOAT_EQ(health.health, 100.0f);

  controls.setActive(true);
  steps(50 * 20);
  EXPECT_TRUE(watcher.huntPlayer);
  EXPECT_LT(health.health, 100.0f);
  // The same sound at the same place as before, now with the controls showing.
  listener.hear({0, 0, 0});
  EXPECT_TRUE(listener.huntPlayer);
}

// Three cases with one expectation: the man struck and the one beside him are alarmed, the one far
// off is not. The enemies are blind and the gun is out of their hearing, so the news has to come
// from where the round lands.
TEST_F(CombatFixture, AHitOrAShotLandingAlarmsTheEnemiesNearItFarFromTheShooter) {
  // The shooter is far beyond everyone's hearing; what is heard is the hit, the death and the
  // round striking beside them.
  struct Case {
    const char* what;
    bool atTheWall;  // the shot lands on a wall a few metres from them rather than on one of them
    float damage;    // enough to kill, or not
  };
  const Case cases[] = {{"a wounding hit", false, 30}, {"a kill", false, 200}, {"a round on the wall", true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the scene between cases, so that no body, wall or alarmed enemy from the last one
    // takes part; the floor is then built anew.
    engine.loadSceneFromText("Empty", R"({"objects": []})");
    steps(1);
    floor();
    engine::GameObject& root = arena({60, 20, 200});
    engine::EnemyAgent& victim = enemy(root, "Victim", {0, 0, 80});
    engine::EnemyAgent& beside = enemy(root, "Beside", {4, 0, 84});
    engine::EnemyAgent& away = enemy(root, "Away", {-20, 0, 60});
    for (engine::EnemyAgent* e : {&victim, &beside, &away}) {
      // Beside stands about 5.7 m from the victim and 8.5 m from the wall, inside this range. Away
      // is some 28 m and 25 m from them, outside it. The gun at the origin is more than 60 m from
      // all three.
      e->hearingRange = 15.0f;
      e->sightRange = 0.0f;
    }
    root.setActive(true);
    if (c.atTheWall) {
      box("Wall", {-2, 1, 78}, {1, 2, 0.4f});
      steps(1);
    }
    // At x = -2 the shot runs into the wall, which covers x from -2.5 to -1.5 up to a height of 2;
    // at x = 0 it runs on to the victim.
    engine::WeaponHolder& gun = shooter({c.atTheWall ? -2.0f : 0.0f, 1.2f, 0});
    gun.held()->damage = c.damage;
    gun.shoot();
    // In the kill case he dies at once and need not turn hunter, hence the second half.
    EXPECT_TRUE(victim.huntPlayer || victim.dead());
    EXPECT_TRUE(beside.huntPlayer);
    EXPECT_FALSE(away.huntPlayer);
  }
}

// Looks at the enemy twice: right after the shot, before the world has moved on, and again when
// the fall is over.
TEST_F(CombatFixture, TheKillingShotStartsTheFallAndTheGunComesToLieOnTheGround) {
  floor();
  engine::GameObject& root = arena({60, 20, 60});
  engine::EnemyAgent& target = enemy(root, "Target", {0, 0, 10});
  engine::GameObject& gunInHands = target.gameObject().createChild("Gun");
  gunInHands.transform().setLocalPosition({0.3f, 1.3f, 0.5f});
  // The gun is a child of the enemy, so it would tip over with him; the checks at the end require
  // it to be laid flat instead.
  target.weapon = &gunInHands;
  engine::GameObject& counterObject = engine.createObject("Counter");
  auto& counter = counterObject.addComponent<DeathCounter>();
  counter.watched = &target;
  engine::EventBinding count;
  // The binding finds its target by object, component name and operation name. These texts must
  // match what DeathCounter registers.
  count.target = &counterObject;
  count.component = "DeathCounter";
  count.operation = "Count";
  target.onDeath.bindings.push_back(count);
  root.setActive(true);
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});
  gun.held()->damage = 100.0f;
  gun.shoot();
  // No step has passed since the shot, so the event went out within shoot(), and exactly once.
  EXPECT_EQ(counter.deaths, 1);
  EXPECT_GT(counter.fallenWhenCounted, 0.0f) << "the body is on its way down when the kill is counted";
  Vector3 tilt = target.transform().up();
  // An upright body has 1 here. 0.99 is the cosine of about 8 degrees, so he must already lean by
  // more than that in the frame of the kill.
  EXPECT_LT(tilt.y, 0.99f);
  steps(60);
  // The fall's progress ends at 1.
  EXPECT_FLOAT_EQ(target.fallen, 1.0f);
  EXPECT_NEAR(target.transform().up().y, 0.0f, 0.02f);
  Vector3 lying = gunInHands.transform().position();
  // The origin of the gun, which was 1.3 m up in his hands, ends just above the floor's top at 0.
  EXPECT_NEAR(lying.y, 0.05f, 0.02f);
  EXPECT_NEAR(gunInHands.transform().up().y, 1.0f, 0.01f) << "flat, not standing on its end";
  EXPECT_LT(distance(lying, target.transform().position()), 1.0f);
}

// Two guns reach the limit from opposite sides: one by many small kicks, the other with a single
// kick larger than the limit. The largest kick is followed frame by frame, since it settles again
// as soon as the fire stops.
TEST_F(CombatFixture, HeldFireClimbsToTheLimitAndTheAimSettlesBackAfterIt) {
  struct Case {
    const char* what;
    float recoil, limit, fireRate;
    bool automatic;
    int framesHeld;
  };
  const Case cases[] = {{"a burst of an automatic", 0.6f, 3.5f, 10.0f, true, 300},
                        {"one kick of a rifle that kicks past its limit", 3.0f, 2.0f, 1.2f, false, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.loadSceneFromText("Empty", R"({"objects": []})");
    steps(1);
    // A magazine of 200 outlasts five seconds of fire at ten rounds a second, so no reload breaks
    // the climb.
    engine::WeaponHolder& gun = shooter({0, 1.2f, 0}, 200, 0, 200);
    engine::Weapon& w = *gun.held();
    w.recoil = c.recoil;
    w.recoilLimit = c.limit;
    w.fireRate = c.fireRate;
    w.automatic = c.automatic;
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) gun.pull(false, frame);  // the gun is up
    float most = 0.0f;
    for (int i = 0; i < c.framesHeld; ++i) {
      gun.pull(true, frame);
      // Both calls are needed in each frame: pull() fires, and the engine's frame lets the holder
      // and the rest of the scene update.
      engine.frame(frame);
      most = std::max(most, gun.kick);
    }
    gun.pull(false, frame);
    // The bound is the larger of the two, because one kick may pass the limit by itself: 3.5 for
    // the automatic, 3.0 for the rifle.
    EXPECT_LE(most, std::max(c.limit, c.recoil) + 1e-4f);
    // The lower bound shows that there was a kick at all: 0.54 for the automatic and 1.8 for the
    // rifle.
    EXPECT_GE(most, std::min(c.limit, c.recoil) * 0.9f);
    for (int i = 0; i < 24; ++i) {  // 0.4 s
      gun.pull(false, frame);
      engine.frame(frame);
    }
    EXPECT_LT(gun.kick, 0.05f) << "back where the player held it";
  }
}

// Follows one gun's markers through a wound, a kill and a run of kills. The order matters, as the
// counts of hits and kills and the caption carry over from one part to the next.
TEST_F(CombatFixture, HitsAndKillsShowTheirMarkersAndEndThem) {
  floor();
  engine::GameObject& root = arena({60, 20, 60});
  enemy(root, "Target", {0, 0, 10});
  root.setActive(true);
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});
  engine::GameObject& hit = engine.createObject("HitMarker");
  engine::GameObject& kill = engine.createObject("KillMarker");
  engine::GameObject& marks = engine.createObject("Marks");
  // A mark is a ready-made child that the holder switches on when a round lands, so it has to
  // start switched off.
  marks.createChild("Mark0").setActive(false);
  hit.setActive(false);
  kill.setActive(false);
  gun.hitMarker = &hit;
  gun.killMarker = &kill;
  gun.hitMarks = &marks;
  gun.shoot();
  EXPECT_TRUE(hit.activeSelf());
  EXPECT_FALSE(kill.activeSelf());
  EXPECT_TRUE(marks.child(0).activeSelf());
  // 0.6 s, by which both the hit marker and the mark are due to be gone.
  steps(30);
  EXPECT_FALSE(hit.activeSelf());
  EXPECT_FALSE(marks.child(0).activeSelf()) << "a mark on a man goes before he can fall away from it";
  // With the shot above these make four, 120 points of damage, and the last one kills.
  for (int i = 0; i < 3; ++i) gun.shoot();
  EXPECT_EQ(gun.hits, 4);
  EXPECT_EQ(gun.kills, 1);
  EXPECT_TRUE(kill.activeSelf());
  // The kill marker takes the place of the hit marker; the two are not up together.
  EXPECT_FALSE(hit.activeSelf());
  steps(60);
  EXPECT_FALSE(kill.activeSelf());
  gun.shoot();  // over the body, into the distance: no hit
  EXPECT_EQ(gun.hits, 4);

  // Two men killed one after the other: the one mark counts them, and counts afresh later.
  engine::Text& caption = kill.createChild("Caption").addComponent<engine::Text>();
  // The plain text stands for a single kill, and the count is added behind it.
  caption.text = "KILL";
  // Each new man stands behind the bodies of the earlier ones. He needs a step in the active arena
  // before the four shots that kill him.
  auto killOne = [&](const std::string& name, float z) {
    enemy(root, name, {0, 0, z});
    steps(1);
    for (int i = 0; i < 4; ++i) gun.shoot();
  };
  killOne("Second", 12);
  EXPECT_EQ(caption.text, "KILL");
  // One step after the previous kill its marker is still up, so this kill joins the count.
  killOne("Third", 14);
  EXPECT_EQ(caption.text, "KILL x2");
  // 1.2 s, long enough for the marker to end, after which the next kill starts from one again.
  steps(60);
  killOne("Fourth", 16);
  EXPECT_EQ(caption.text, "KILL");
}

// Fires and at once does something that hides or changes the gun. In each case the flash has to be
// gone a moment later and the gun's model has to be visible again.
TEST_F(CombatFixture, TheMuzzleFlashGoesWhateverTheGunDoesNext) {
  engine::WeaponHolder& gun = shooter({0, 1.2f, 0});
  engine::Weapon& first = *gun.held();
  engine::GameObject& model = first.gameObject().createChild("Model");
  engine::GameObject& flash = first.gameObject().createChild("Flash");
  flash.setActive(false);
  first.model = &model;
  first.muzzleFlash = &flash;
  // Has a scope, so that ToggleAim() in the second case really goes into it and out.
  first.scoped = true;
  engine::GameObject& second = gun.gameObject().child(0).createChild("Second");
  auto& other = second.addComponent<engine::Weapon>();
  other.owned = true;
  gun.weapons.push_back(&other);
  struct Case {
    const char* what;
    // Each action comes in a pair that ends where it started, with the first gun in the hands and
    // out of the scope.
    std::function<void()> next;
  };
  const Case cases[] = {
      {"switched away and back", [&] { gun.SwitchWeapon(); gun.SwitchWeapon(); }},
      {"scoped and unscoped", [&] { gun.ToggleAim(); gun.ToggleAim(); }},
      {"left alone", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gun.shoot();
    // Without this a flash that never came on would pass for one that ended in time.
    ASSERT_TRUE(flash.activeSelf());
    c.next();
    steps(10);
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_TRUE(model.activeSelf());
  }
}

// Calls the projection directly, with no enemies needed. The cases cover the middle, a point above
// it, one behind the camera, one off to the side and one almost at the eye.
TEST_F(CombatFixture, AnEnemyMarkLandsOverTheEnemyOnlyWhereTheCameraShowsIt) {
  engine::GameObject& o = engine.createObject("Eye");
  auto& cam = o.addComponent<engine::Camera>();
  cam.fieldOfView = 60.0f;
  struct Case {
    Vector3 world;
    bool shown;
    float x, y;  // where, on a 960 x 640 screen (y down)
  };
  // With a 60 degree field of view half the picture's height at 10 m is 10 x 0.57735. A point at
  // half of that lies a quarter of the screen above the middle: 320 - 160 = 160. Half the width
  // there is about 8.7 m, so x = 20 is outside.
  const Case cases[] = {
      {{0, 0, 10}, true, 480, 320},  {{0, 10 * 0.57735f * 0.5f, 10}, true, 480, 160},
      {{0, 0, -10}, false, 0, 0},    {{20, 0, 10}, false, 0, 0},
      {{0, 0, 0.01f}, false, 0, 0},
  };
  for (const Case& c : cases) {
    engine::Vector2 at;
    bool shown = engine::EnemyMarkers::toScreen(cam, c.world, 960, 640, at);
    EXPECT_EQ(shown, c.shown) << c.world.x << " " << c.world.y << " " << c.world.z;
    // The position is compared only when both sides agree that the point shows; otherwise it has
    // no meaning.
    if (shown && c.shown) {
      EXPECT_NEAR(at.x, c.x, 0.5f);
      EXPECT_NEAR(at.y, c.y, 0.5f);
    }
  }
}

// Takes the marks away by each of two causes in turn and sees them return, then goes on to marks
// that would overlap. Each change is followed by a step, in which the count is made anew.
TEST_F(CombatFixture, TheEnemyMarksStepAsideWhileAPanelOrAnAdvertCardIsUp) {
  floor();
  engine::GameObject& root = arena({60, 20, 60});
  enemy(root, "Ahead", {0, 0, 15});
  root.setActive(true);
  engine::GameObject& eye = engine.createObject("Eye");
  eye.transform().setPosition({0, 1.6f, 0});
  auto& cam = eye.addComponent<engine::Camera>();
  engine::GameObject& panel = engine.createObject("EndPanel");
  panel.setActive(false);
  auto& marks = engine.createObject("Marks").addComponent<engine::EnemyMarkers>();
  marks.camera = &cam;
  marks.hideUnder = {&panel};
  steps(2);
  EXPECT_EQ(marks.marked, 1);
  panel.setActive(true);
  steps(1);
  EXPECT_EQ(marks.marked, 0) << "a panel is up";
  panel.setActive(false);
  // This halts play through the engine itself, with the panel already closed, so that it is tested
  // as a cause of its own.
  engine.holdPlay(true);
  steps(1);
  EXPECT_EQ(marks.marked, 0) << "an advert card holds the game";
  engine.holdPlay(false);
  steps(1);
  EXPECT_EQ(marks.marked, 1);
  // A second man just beside the first, far off: one mark, not a blot of two; one well apart
  // gets his own.
  marks.size = 30.0f;
  // 1.2 m aside at 40 m is less than 2 degrees from the first man's direction, so two marks of
  // this size would cover each other.
  enemy(root, "Beside", {-1.2f, 0, 40});  // clear of the first's body, a few pixels from his mark
  steps(1);
  EXPECT_EQ(marks.marked, 1);
  // 8 m aside at 15 m is about 28 degrees off, ample room for a second mark.
  enemy(root, "Apart", {8, 0, 15});
  steps(1);
  EXPECT_EQ(marks.marked, 2);
}

// Seven enemies of whom six can be seen. First the limit equals that number, so the man behind the
// wall is the one left out; then the limit and the scope's window each cut the number further.
TEST_F(CombatFixture, EveryEnemyInViewUpToTheLimitGetsAMarkAHeadOverCoverCounts) {
  floor();
  box("Sandbags", {-16, 0.725f, 18}, {3, 1.45f, 0.8f});  // over the chest: the head shows above it
  box("Wall", {16, 2, 18}, {3, 4, 0.8f});             // hides the man behind it
  engine::GameObject& root = arena({80, 20, 80});
  enemy(root, "BehindBags", {-16, 0, 19.5f});
  enemy(root, "BehindWall", {16, 0, 19.5f});
  // Five men in the open at x = -10, -5, 0, 5 and 10.
  for (int i = 0; i < 5; ++i) enemy(root, "Open" + std::to_string(i), {-10.0f + 5.0f * static_cast<float>(i), 0, 35});
  root.setActive(true);
  engine::GameObject& eye = engine.createObject("Eye");
  eye.transform().setPosition({0, 1.6f, 0});
  auto& cam = eye.addComponent<engine::Camera>();
  // Wide enough for the two men behind cover, who stand about 39 degrees to either side.
  cam.fieldOfView = 80.0f;
  auto& marks = engine.createObject("Marks").addComponent<engine::EnemyMarkers>();
  marks.camera = &cam;
  marks.count = 6;
  steps(2);
  EXPECT_EQ(marks.marked, 6) << "the five in the open and the head over the sandbags, not the man behind the wall";
  marks.count = 3;
  steps(1);
  EXPECT_EQ(marks.marked, 3) << "no more than the limit";
  // Through a scope whose window is 100 pixels across only the man in the middle shows.
  marks.count = 6;
  engine::GameObject& scope = engine.createObject("Scope");
  marks.scope = &scope;
  // While the scope object is active, marks outside this window are dropped. Switching the object
  // off further down brings them back without clearing the pointer.
  marks.scopeWindow = {100, 100};
  steps(1);
  EXPECT_EQ(marks.marked, 1) << "no marks on the scope's dark bands";
  scope.setActive(false);
  steps(1);
  EXPECT_EQ(marks.marked, 6) << "out of the scope, all of them again";
}

// Checks the range the map settles on, then where each man lands at that range, then who is
// dropped and how two close together are drawn.
TEST_F(CombatFixture, TheMapWidensSoThatEveryLivingEnemyFarOffIsOnItApart) {
  // A sniper's start: six men 75 to 95 m off, a few metres apart, beyond the map's 60 m.
  floor();
  engine::GameObject& root = arena({200, 20, 200});
  engine::GameObject& body = engine.createObject("Player");
  root.getComponent<engine::CombatArea>()->player = &body;
  std::vector<engine::EnemyAgent*> men;
  for (int i = 0; i < 6; ++i) {
    // The men run diagonally from (-10, 75) to (10, 95), so the last is about 95.5 m away and the
    // map has to show more than that.
    men.push_back(&enemy(root, "Man" + std::to_string(i), {-10.0f + 4.0f * static_cast<float>(i), 0, 75.0f + 4.0f * static_cast<float>(i)}));
  }
  root.setActive(true);
  auto& map = engine.createObject("Map").addComponent<engine::MinimapDisplay>();
  map.player = &body;
  map.range = 60.0f;
  steps(2);
  EXPECT_EQ(map.shown, 6);
  EXPECT_GT(map.rangeNow, 95.0f);
  std::vector<engine::Vector2> at;
  for (auto* m : men) {
    // Worked out with the widened range, not the 60 m set above, for a map 170 pixels across.
    engine::Vector2 p = map.toMap(m->transform().position(), {0, 0}, 170.0f, map.rangeNow);
    // 7 and 163 leave the same margin of 7 pixels on both sides of the 170.
    EXPECT_GT(p.x, 7.0f);
    EXPECT_LT(p.x, 163.0f);
    EXPECT_GT(p.y, 7.0f) << "inside the frame, not piled on its edge";
    // Compared with each man placed before him, so all pairs are covered once.
    for (const engine::Vector2& q : at) EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 4.0f) << "apart";
    at.push_back(p);
  }
  // Spares the last man, whom the next part needs alive.
  for (int i = 0; i < 5; ++i) men[static_cast<std::size_t>(i)]->takeHit(1000.0f);
  steps(1);
  EXPECT_EQ(map.shown, 1) << "the dead are off the map";
  // Two standing together show as two diamonds side by side.
  engine::EnemyAgent& mate = enemy(root, "Mate", men[5]->transform().position() + engine::Vector3{0.3f, 0, 0});
  steps(1);
  EXPECT_EQ(map.shown, 2);
  // Stops before the two entries are read if there are not two.
  ASSERT_EQ(map.drawnAt().size(), 2u);
  // 0.3 m would be less than a pixel at this scale, so the distance has to come from moving the
  // diamonds apart when they are drawn.
  EXPECT_GT(std::abs(map.drawnAt()[0].x - map.drawnAt()[1].x), 5.0f) << "side by side, not one over the other";
  (void)mate;
}

// Calls toMap() directly for several headings. The enemy's offset is given in world directions and
// does not turn with the player, so the map alone has to do the turning.
TEST_F(CombatFixture, TheMapTurnsWithTheViewSoThatWhatIsAheadIsUp) {
  engine::GameObject& body = engine.createObject("Player");
  body.transform().setPosition({100, 0, 50});
  auto& map = engine.createObject("Map").addComponent<engine::MinimapDisplay>();
  map.player = &body;
  map.range = 60.0f;
  // A 120-pixel map at the origin: a pixel a metre, the player at (60, 60).
  struct Case {
    float yaw;          // the player's heading: 0 north (+Z), 90 east (+X), 180 south
    Vector3 offset;     // where the enemy stands from the player
    float x, y;         // where it lands on the map (y down)
  };
  // Facing east, a man 20 m to the east is ahead and lands 20 pixels above the middle, at (60,
  // 40). A man 10 m to the north is then on the left, at (50, 60).
  const Case cases[] = {
      {0, {0, 0, 20}, 60, 40},   {0, {10, 0, 0}, 70, 60},
      {180, {0, 0, -20}, 60, 40},  // facing south, the enemies south of the player are ahead: up
      {180, {10, 0, 0}, 50, 60},   // east lies on the player's left
      {90, {20, 0, 0}, 60, 40},    {90, {0, 0, 10}, 50, 60},
      {270, {-20, 0, 0}, 60, 40},
  };
  for (const Case& c : cases) {
    body.transform().setEulerAngles({0, c.yaw, 0});
    // No range is passed here, so the scale comes from the map's own 60 m to either side.
    engine::Vector2 at = map.toMap(body.transform().position() + c.offset, {0, 0}, 120.0f);
    EXPECT_NEAR(at.x, c.x, 0.01f) << "yaw " << c.yaw << ", enemy at " << c.offset.x << " " << c.offset.z;
    EXPECT_NEAR(at.y, c.y, 0.01f) << "yaw " << c.yaw << ", enemy at " << c.offset.x << " " << c.offset.z;
  }
}

// Takes the handling values from the gameplay scene itself, so a change to a gun there is tested
// here. One test weapon is given each gun's values in turn and is fired at a man who cannot run
// out of hit points.
TEST_F(CombatFixture, WithTheCrosshairOnAManAt30MetresTheGameGunsHitHim) {
  // The guns of the gameplay scene (the pistol and the gun selection's five) as a player fires
  // them, unscoped: taps of the pistol, held fire of the others, the kick riding on the view.
  floor();
  engine::GameObject& root = arena({80, 20, 80});
  engine::EnemyAgent& target = enemy(root, "Target", {0, 0, 30});
  target.hitPoints = 1e9f;
  root.setActive(true);
  // 1000 rounds, so no reload falls into the fire of the five guns, which share this magazine.
  engine::WeaponHolder& gun = shooter({0, 1.6f, 0}, 1000, 0, 1000);
  engine::Weapon& w = *gun.held();
  engine::GameObject& view = gun.aimCamera->gameObject();
  // The crosshair on his chest, 1.3 m over his feet.
  const float chest = std::atan2(1.6f - 1.3f, 30.0f) * 57.2957795f;
  const float frame = 1.0f / 60.0f;
  // Goes through Weapon1 to Weapon4 and then Weapon0, as 5 is turned into 0.
  for (int i = 1; i <= 5; ++i) {
    const nlohmann::json& fields = scenetest::componentOf(
        scenetest::sceneObject("FPS/Player/View/Weapon" + std::to_string(i == 5 ? 0 : i)), "Weapon");
    SCOPED_TRACE(fields.value("displayName", std::string("a gun")));
    w.spread = fields["spread"];
    w.recoil = fields["recoil"];
    w.recoilLimit = fields["recoilLimit"];
    w.fireRate = fields["fireRate"];
    w.automatic = fields["automatic"];
    for (int k = 0; k < 60; ++k) gun.pull(false, frame);  // the kick settles, the gun is up
    // The counters run on from gun to gun, so each gun is judged by the difference from here.
    int before = gun.hits, fired = gun.shotsFired;
    view.transform().setLocalEulerAngles({chest, 0, 0});
    gun.pull(true, frame);
    EXPECT_EQ(gun.hits, before + 1) << "the first shot";
    for (int k = 0; k < 180; ++k) {  // three seconds of fire, a tap every half second for a pistol
      // An automatic is held throughout. Otherwise the trigger is down for 2 frames in 30, which
      // makes six taps in 180 frames.
      bool held = w.automatic || k % 30 < 2;
      // A positive pitch looks down, so taking the kick away from it lifts the view, as recoil
      // does for a player who does not correct it.
      view.transform().setLocalEulerAngles({chest - gun.kick, 0, 0});
      gun.pull(held, frame);
      engine.frame(frame);
    }
    int shots = gun.shotsFired - fired;
    ASSERT_GT(shots, 5);
    // Whole-number arithmetic, rounded down: of 20 shots 17 have to hit.
    EXPECT_GE(gun.hits - before, shots * 85 / 100) << shots << " shots";
  }
}

// Walks along one timeline of clicks and waits around a one-second cycle, so the parts depend on
// each other's durations. The last part goes on with the same gun to the scope and the sights.
TEST_F(CombatFixture, ASingleShotGunTakesAClickJustBeforeItIsReadyAndShowsWhenItIs) {
  engine::WeaponHolder& gun = shooter({0, 1.6f, 0}, 20, 0, 20);
  engine::Weapon& w = *gun.held();
  w.automatic = false;
  w.fireRate = 1.0f;  // ready again a second after each shot
  engine::GameObject& dot = engine.createObject("Dot");
  gun.readyMark = &dot;
  const float frame = 0.05f;
  // Holds or releases the trigger for a stretch of time and returns the shots that went off in it.
  // The small margin keeps rounding in the summed time from adding a frame: 0.1 s is two frames.
  auto run = [&](float seconds, bool held) {
    int shots = 0;
    for (float t = 0; t < seconds - 1e-4f; t += frame) shots += gun.pull(held, frame) ? 1 : 0;
    return shots;
  };
  run(0.5f, false);
  // Two frames with the trigger down give one shot, since the gun is not automatic.
  EXPECT_EQ(run(0.1f, true), 1);
  EXPECT_FALSE(dot.activeSelf()) << "the bolt cycles";
  run(0.1f, false);
  // This click comes 0.2 s after the shot. It is dropped, not remembered, or the later count would
  // be higher.
  EXPECT_EQ(run(0.1f, true) + run(0.1f, false), 0) << "a click right after the shot is too early";
  run(0.4f, false);
  // 0.8 s after the shot: a click now goes as soon as the gun is ready.
  EXPECT_EQ(run(0.05f, true) + run(0.05f, false), 0);
  // Runs from 0.9 to 1.2 s after the first shot with the trigger released. The shot that comes is
  // the remembered click, let go when the second is up.
  EXPECT_EQ(run(0.3f, false), 1);
  run(1.1f, false);
  // Brings the ready mark up to date after the wait, as pull() alone has been called until now.
  gun.update();
  EXPECT_TRUE(dot.activeSelf()) << "ready";
  EXPECT_EQ(gun.shotsFired, 2);

  w.scoped = true;
  gun.HoldAim(true);
  EXPECT_TRUE(gun.aiming);
  gun.HoldAim(false);
  EXPECT_FALSE(gun.aiming) << "letting go of the aim leaves the scope";
  w.scoped = false;
  // Kept to check that each way out of the sights gives back the same view, with no zoom left
  // over.
  const float fov = gun.aimCamera->fieldOfView;
  gun.HoldAim(true);
  EXPECT_FALSE(gun.aiming) << "no scope to look through";
  EXPECT_TRUE(gun.sighted) << "but the sights";
  EXPECT_NEAR(gun.aimCamera->fieldOfView, fov * engine::WeaponHolder::kSightZoom, 1e-4f) << "a little closer";
  gun.HoldAim(false);
  EXPECT_FALSE(gun.sighted);
  EXPECT_NEAR(gun.aimCamera->fieldOfView, fov, 1e-4f);
  gun.HoldAim(true);
  // The aim is still held here, so lowering it must work without the release.
  gun.lowerAim();
  EXPECT_FALSE(gun.sighted) << "put down when the player dies";
  EXPECT_NEAR(gun.aimCamera->fieldOfView, fov, 1e-4f);
}

// sideOf() is called with bare vectors, so no scene is needed.
TEST(PlayerHealthSide, AShotComesFromTheSideItWasFiredFrom) {
  // A body at the origin facing +Z (ahead), or facing +X.
  struct Case {
    Vector3 from, forward;
    // Counted clockwise seen from above: 0 ahead, 1 right, 2 behind, 3 left.
    int side;
  };
  // The same shot from +Z is ahead for a body facing +Z but on the left of one facing +X. In the
  // case with a height of 5 the height makes no difference. The last case lies near the border
  // between left and behind, and the slightly larger part behind decides.
  const Case cases[] = {
      {{0, 0, 30}, {0, 0, 1}, 0},  {{30, 0, 2}, {0, 0, 1}, 1},  {{0, 0, -30}, {0, 0, 1}, 2},
      {{-30, 0, 0}, {0, 0, 1}, 3}, {{30, 5, 0}, {1, 0, 0}, 0}, {{0, 0, 30}, {1, 0, 0}, 3},
      {{-20, 0, -21}, {0, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::PlayerHealth::sideOf(c.from, {0, 0, 0}, c.forward), c.side)
        << c.from.x << " " << c.from.z << " facing " << c.forward.x << " " << c.forward.z;
  }
}

}  // namespace

// Takes one hit with the scope up and one with it down, and checks that exactly one of the two
// flashes shows each time.
TEST_F(CombatFixture, AHitWhileScopedLightsOnlyTheRimAndLeavesTheTargetUntinted) {
  engine::GameObject& tint = engine.createObject("Hurt");
  engine::GameObject& scope = engine.createObject("Scope");
  // A child of the scope, so it can be seen only while the scope is active.
  engine::GameObject& rim = scope.createChild("Hurt");
  engine::GameObject& playerObject = engine.createObject("Player");
  auto& health = playerObject.addComponent<engine::PlayerHealth>();
  health.hurtFlash = &tint;
  health.scope = &scope;
  health.scopeFlash = &rim;
  tint.setActive(false);
  rim.setActive(false);
  struct Case {
    bool scoped, tintShown, rimShown;
  };
  for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
    scope.setActive(c.scoped);
    steps(1);
    health.takeDamage(5.0f);
    EXPECT_EQ(tint.activeSelf(), c.tintShown) << "scoped " << c.scoped;
    // Asks for real visibility: the rim's own flag says nothing while its parent is off.
    EXPECT_EQ(rim.activeInHierarchy(), c.rimShown) << "scoped " << c.scoped;
    steps(15);  // the flash lasts a moment
    EXPECT_FALSE(tint.activeSelf()) << "scoped " << c.scoped;
    // Here the rim's own flag is read, so that a flash left on cannot hide behind an inactive
    // scope and show when it is next raised.
    EXPECT_FALSE(rim.activeSelf()) << "scoped " << c.scoped;
  }
}
