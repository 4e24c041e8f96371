#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Collision groups. Statics never meet statics, and a static trigger only notices what moves; a
// trigger carried by a body also notices the ground (a cargo touching the terrain). A kinematic
// body (an enemy, a traffic car) meets only free bodies and triggers: against a static or another
// kinematic body neither side would answer or hear of it, so Bullet is not asked to find such
// contacts (a crowd of enemies spent most of its step on them).
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kStaticTriggerGroup = 4;
constexpr int kBodyTriggerGroup = 8;
constexpr int kKinematicGroup = 16;
constexpr int kStaticMask = kBodyGroup | kBodyTriggerGroup;
constexpr int kBodyMask = kStaticGroup | kBodyGroup | kKinematicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kKinematicMask = kBodyGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kStaticTriggerMask = kBodyGroup | kKinematicGroup | kBodyTriggerGroup;
constexpr int kBodyTriggerMask = kBodyMask;

// What a Bullet object's user index says its user pointer is.
constexpr int kColliderObject = 1;  // a ColliderSlot (static or trigger)
constexpr int kBodyObject = 2;      // a BodySlot

constexpr float kMinMass = 1e-4f;

btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform poseOf(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }
Vector3 absolute(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

/// Bullet's damping d shrinks the velocity by (1 - d)^dt; pick d so that it shrinks by 1 / (1 + drag × dt).
btScalar dampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0;
  double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

/// Pose of a collider's shape: its object's, moved by `center`.
btTransform colliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return poseOf(t.transformPoint(c.center), t.rotation());
}

uint64_t pairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// --- Book-keeping ------------------------------------------------------------------------------

struct BodySlot;

/// Everything the world keeps for one collider.
struct ColliderSlot {
  Collider* collider = nullptr;
  uint32_t id = 0;  // registration order; orders the reports
  bool trigger = false;
  bool needsHome = true;     // its body must be worked out again at the next flush
  BodySlot* home = nullptr;  // the body it moves with, or null when static
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;  // read by meshArray
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  // own object of statics and triggers
  Vector3 lastPosition;  // where the object was last put (triggers follow their objects)
  Quaternion lastRotation;
  uint64_t lastVersion = 0;  // the transform's version and the centre it was put there from
  Vector3 lastCenter;
};

/// Everything the world keeps for one Rigidbody.
struct BodySlot {
  Rigidbody* body = nullptr;
  uint32_t id = 0;
  bool dirty = true;  // the Bullet body must be built again
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderSlot*> members;  // solid colliders, in the compound's child order
  btVector3 inertiaPerKg{0, 0, 0};
  // Settings last handed to Bullet, to see what the game changed since.
  float mass = 0.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  float dampingStep = 0.0f;
  bool gravity = true;
  bool kinematic = false;
  Vector3 com;
  // The pose and velocities as last written back, to see what code changed since.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  Vector3 syncedVelocity;
  Vector3 syncedAngularVelocity;
  // Where the boxes of a body moved by code stood in step `handStep` (see overlapByHand).
  mutable uint64_t handStep = ~uint64_t{0};
  mutable btTransform handPoses[4];
  // Velocities going into the last step: a contact report gives the speed of the impact.
  Vector3 velocityBefore;
  Vector3 angularVelocityBefore;
};

/// One pair of colliders that overlapped (trigger) or touched (solid) in the last step.
struct PairRecord {
  uint64_t key = 0;
  uint32_t idA = 0, idB = 0;  // idA < idB
  bool trigger = false;
  Ref<Collider> a, b;
};

enum class ReportKind { Enter, Stay, Exit };

struct Report {
  ReportKind kind = ReportKind::Enter;
  PairRecord pair;
  bool triggerA = false, triggerB = false;
  Vector3 relativeVelocity;             // A's minus B's
  std::vector<ContactPoint> contacts;   // normals point from B towards A
  // A stay names its sides' slots as they were when it was made, good while nothing has left the
  // world since (the world's count of such changes is still `madeAt`).
  ColliderSlot* slots[2] = {nullptr, nullptr};
  uint64_t madeAt = ~uint64_t{0};
};

/// A trigger pair that goes on overlapping: what a stay report is made from when it is told (a
/// crowd of traffic has thousands a step, and a whole Report each was most of their cost).
struct StayRecord {
  ColliderSlot* a = nullptr;  // the lower id
  ColliderSlot* b = nullptr;
  uint64_t key = 0;
  uint32_t idA = 0, idB = 0;
  bool triggerA = false, triggerB = false;
};

/// One pair's overlap or touch in one of this step's contact manifolds: a run of its contact
/// points (solid pairs only; a trigger only needs to know that something is inside).
struct Touch {
  uint64_t key = 0;
  ColliderSlot* a = nullptr;  // the lower id
  ColliderSlot* b = nullptr;
  bool trigger = false;
  uint32_t firstPoint = 0, points = 0;  // in touchPoints_, normals from b towards a
};

uint32_t ownerOf(const btBroadphaseProxy* proxy) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kBodyObject) return static_cast<const BodySlot*>(o->getUserPointer())->id;
  if (o->getUserIndex() == kColliderObject) {
    const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
    return s->home ? s->home->id : 0;
  }
  return 0;
}

/// The broadphase's group test, and no pairs within one body (its trigger against its own shape).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                    (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!collides) return false;
    uint32_t owner = ownerOf(p0);
    return owner == 0 || owner != ownerOf(p1);
  }
};

/// Bullet's dispatcher, with a say over each pair before Bullet works out its contact points:
/// `byHand` answers the pairs it can settle itself (true) and Bullet does the rest.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  std::function<bool(const btCollisionObject&, const btCollisionObject&)> byHand;

  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(dispatcher);
    const btBroadphaseProxy& p0 = *pair.m_pProxy0;
    const btBroadphaseProxy& p1 = *pair.m_pProxy1;
    // A trigger counts only what overlaps it. The broadphase's boxes reach ahead of moving bodies,
    // so most of the pairs it hands over in a crowd of traffic lie apart by their own bounds (which
    // take in Bullet's contact margins): told from the pair alone, before anything else is read.
    constexpr int kTriggers = kStaticTriggerGroup | kBodyTriggerGroup;
    bool apart = ((p0.m_collisionFilterGroup | p1.m_collisionFilterGroup) & kTriggers) != 0 &&
                 !TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax);
    const auto* o0 = static_cast<const btCollisionObject*>(p0.m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1.m_clientObject);
    if (apart || (self.byHand && self.byHand(*o0, *o1))) {
      // A pair Bullet worked on before (a body since frozen) lets go of its contact points, which
      // would otherwise stay as they were last found.
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      return;
    }
    defaultNearCallback(pair, dispatcher, info);
  }
};

/// Whether two boxes (half extents, poses) overlap or touch: no separating axis among their faces'
/// normals and the crossings of their edges.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB) {
  const btMatrix3x3& a = poseA.getBasis();
  const btMatrix3x3& b = poseB.getBasis();
  btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
  auto upright = [](const btMatrix3x3& m) { return m[0][1] == 0 && m[1][1] == 1 && m[2][1] == 0; };
  if (upright(a) && upright(b)) {
    // Both turned about the vertical only (traffic on the flat, the road under it): every crossing
    // of their edges is then the vertical or one of their side faces' normals, so the heights and
    // the four side faces settle it, with the same slack as below.
    if (std::abs(offset.y()) > halfA.y() + halfB.y() * (1 + btScalar(1e-6))) return false;
    const btScalar d[2] = {offset.x(), offset.z()};
    const btScalar faces[4][2] = {{a[0][0], a[2][0]}, {a[0][2], a[2][2]}, {b[0][0], b[2][0]}, {b[0][2], b[2][2]}};
    const btScalar halves[4] = {halfA.x(), halfA.z(), halfB.x(), halfB.z()};
    for (int i = 0; i < 4; ++i) {
      const btScalar* axis = faces[i];
      int other = i < 2 ? 2 : 0;  // the other box's two side faces
      btScalar reach = halves[i];
      for (int k = other; k < other + 2; ++k) {
        reach += halves[k] * (std::abs(axis[0] * faces[k][0] + axis[1] * faces[k][1]) + btScalar(1e-6));
      }
      reach += (i < 2 ? halfB.y() : halfA.y()) * btScalar(1e-6);
      if (std::abs(axis[0] * d[0] + axis[1] * d[1]) > reach) return false;
    }
    return true;
  }
  btScalar t[3], r[3][3], abs[3][3];
  for (int i = 0; i < 3; ++i) {
    btVector3 ai = a.getColumn(i);
    t[i] = ai.dot(offset);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ai.dot(b.getColumn(j));
      abs[i][j] = std::abs(r[i][j]) + btScalar(1e-6);  // parallel edges give no false axis
    }
  }
  for (int i = 0; i < 3; ++i) {
    btScalar rb = halfB[0] * abs[i][0] + halfB[1] * abs[i][1] + halfB[2] * abs[i][2];
    if (std::abs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    btScalar ra = halfA[0] * abs[0][j] + halfA[1] * abs[1][j] + halfA[2] * abs[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar ra = halfA[i1] * abs[i2][j] + halfA[i2] * abs[i1][j];
      btScalar rb = halfB[j1] * abs[i][j2] + halfB[j2] * abs[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

class BulletWorld::Impl {
 public:
  Impl() {
    auto tree = std::make_unique<btDbvtBroadphase>();
    // A moving body's box in the broadphase reaches ahead of it by its own half size, so that it is
    // not taken out and looked up against the rest at every step of a walk (a crowd of enemies spent
    // a third of its step there). What touches is still found from the shapes themselves.
    tree->m_prediction = 1;
    broadphase_ = std::move(tree);
    // Bullet's pools hold 4096 contacts and pair algorithms by default and touch every page of
    // them (megabytes) as they are made, at every start; a level needs a few hundred, and past the
    // pool Bullet takes memory from the heap as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<Dispatcher>(configuration_.get());
    dispatcher_->setNearCallback(&Dispatcher::nearCallback);
    dispatcher_->byHand = [this](const btCollisionObject& a, const btCollisionObject& b) {
      return overlapByHand(a, b);
    };
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Statics keep still: refreshing all their boxes every step would double its cost.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
  }

  ~Impl() {
    // Bullet must let go of every object before they are freed.
    for (auto& b : bodies_) {
      if (b->rigid) world_->removeRigidBody(b->rigid.get());
    }
    for (auto& s : colliders_) {
      if (s->object) world_->removeCollisionObject(s->object.get());
    }
  }

  // --- Joining and leaving ----------------------------------------------------------------------

  void addCollider(Collider& c) {
    if (colliderIndex_.count(&c)) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->id = nextId_++;
    slot->trigger = c.isTrigger;
    colliderIndex_[&c] = slot.get();
    idIndex_[slot->id] = slot.get();
    colliders_.push_back(std::move(slot));
    dirty_ = true;
  }

  void removeCollider(Collider& c) {
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return;
    ColliderSlot* s = it->second;
    colliderIndex_.erase(it);
    idIndex_.erase(s->id);
    ++pairChanges_;
    if (s->object) world_->removeCollisionObject(s->object.get());
    auto owned = std::find_if(colliders_.begin(), colliders_.end(), [s](const auto& p) { return p.get() == s; });
    std::unique_ptr<ColliderSlot> slot = std::move(*owned);
    colliders_.erase(owned);
    // Its body lets go of the shape before the shape goes.
    if (s->home && !s->trigger) rebuild(*s->home);
    endPairs(s->id);
  }

  void addBody(Rigidbody& rb) {
    if (bodyIndex_.count(&rb)) return;
    auto slot = std::make_unique<BodySlot>();
    slot->body = &rb;
    slot->id = nextId_++;
    bodyIndex_[&rb] = slot.get();
    bodies_.push_back(std::move(slot));
    // Colliders below it may now move with it.
    std::vector<Collider*> below;
    rb.gameObject().getComponentsInChildren<Collider>(below);
    for (Collider* c : below) {
      auto found = colliderIndex_.find(c);
      if (found != colliderIndex_.end()) found->second->needsHome = true;
    }
    dirty_ = true;
  }

  void removeBody(Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return;
    BodySlot* b = it->second;
    bodyIndex_.erase(it);
    if (b->rigid) world_->removeRigidBody(b->rigid.get());
    for (auto& s : colliders_) {
      if (s->home != b) continue;
      s->home = nullptr;
      s->needsHome = true;
      if (s->object) {
        world_->removeCollisionObject(s->object.get());
        s->object.reset();
      }
    }
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [b](const auto& p) { return p.get() == b; }));
    dirty_ = true;
  }

  void objectDeactivated(GameObject& o) {
    // Bodies first, so that their colliders leaving does not rebuild them.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      if (auto* rb = dynamic_cast<Rigidbody*>(o.components()[i].get())) removeBody(*rb);
    }
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      if (auto* c = dynamic_cast<Collider*>(o.components()[i].get())) removeCollider(*c);
    }
  }

  // --- The step ----------------------------------------------------------------------------------

  void step(float dt) {
    flush();
    for (auto& b : bodies_) syncIn(*b, dt);
    for (auto& s : colliders_) {
      if (s->trigger && s->object) followObject(*s);
    }
    handTouches_.clear();
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_) syncOut(*b);
    ++steps_;
    report();
  }

  void teleport(GameObject& o, const Vector3& position, const Quaternion& rotation) {
    flush();
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    for (const auto& c : o.components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      auto it = rb ? bodyIndex_.find(rb) : bodyIndex_.end();
      if (it == bodyIndex_.end() || !it->second->rigid) continue;
      BodySlot& b = *it->second;
      btRigidBody& r = *b.rigid;
      btTransform pose = bodyPose(*rb);
      r.setWorldTransform(pose);
      r.setInterpolationWorldTransform(pose);
      r.setLinearVelocity(btVector3(0, 0, 0));
      r.setAngularVelocity(btVector3(0, 0, 0));
      r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
      r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
      r.clearForces();
      r.updateInertiaTensor();
      rb->velocity = rb->angularVelocity = Vector3{};
      clearAccumulators(*rb);
      b.syncedPosition = o.transform().position();
      b.syncedRotation = o.transform().rotation();
      b.syncedVelocity = b.syncedAngularVelocity = Vector3{};
    }
    // Static colliders are read only when they join; move the ones carried along now.
    std::vector<Collider*> carried;
    o.getComponentsInChildren<Collider>(carried);
    for (Collider* c : carried) {
      auto it = colliderIndex_.find(c);
      if (it == colliderIndex_.end() || !it->second->object || it->second->home) continue;
      moveOwnObject(*it->second);
      world_->updateSingleAabb(it->second->object.get());
    }
  }

  std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    const RaycastFilter& filter) {
    flush();
    float length = direction.length();
    if (length < 1e-9f || !(maxDistance > 0.0f)) return std::nullopt;
    RayQuery query(toBt(origin), toBt(origin + direction / length * maxDistance), filter);
    auto& tree = static_cast<btDbvtBroadphase&>(*broadphase_);
    walkRay(tree.m_sets[0].m_root, query);
    walkRay(tree.m_sets[1].m_root, query);
    if (!query.object) return std::nullopt;
    ColliderSlot* slot = colliderOf(query.object, query.child);
    if (!slot) return std::nullopt;
    RaycastHit hit;
    hit.collider = slot->collider;
    hit.point = fromBt(query.from.lerp(query.to, query.fraction));
    hit.normal = fromBt(query.normal).normalized();
    hit.distance = query.fraction * maxDistance;
    return hit;
  }

  std::optional<RaycastHit> sweepCapsule(const Vector3& from, const Vector3& to, float radius, float height,
                                         const RaycastFilter& filter) {
    flush();
    btVector3 a = toBt(from), b = toBt(to);
    if (a.distance2(b) < btScalar(1e-12) || !(radius > 0.0f)) return std::nullopt;
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    SweepQuery query(a, b, filter);
    world_->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                            btTransform(btQuaternion::getIdentity(), b), query, 0);
    if (!query.hasHit()) return std::nullopt;
    RaycastHit hit;
    if (ColliderSlot* slot = colliderOf(query.m_hitCollisionObject, query.child)) hit.collider = slot->collider;
    hit.point = fromBt(query.m_hitPointWorld);
    hit.normal = fromBt(query.m_hitNormalWorld).normalized();
    hit.distance = query.m_closestHitFraction * (to - from).length();
    return hit;
  }

  Vector3 gravity() const { return fromBt(world_->getGravity()); }
  void setGravity(const Vector3& g) { world_->setGravity(toBt(g)); }
  uint64_t stepCount() const { return steps_; }

 private:
  /// The nearest hit along a ray, over the objects the broadphase finds on its way. Static boxes (road
  /// tiles, walls) are tested exactly here; Bullet's general ray test runs a convex cast for them,
  /// which made the wheel rays of a car the dearest part of a step.
  struct RayQuery : btBroadphaseRayCallback {
    RayQuery(const btVector3& rayFrom, const btVector3& rayTo, const RaycastFilter& f)
        : from(rayFrom), to(rayTo), filter(f) {
      btVector3 dir = (to - from).normalized();
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!wanted(o)) return true;
      const btCollisionShape* shape = o->getCollisionShape();
      if (o->getUserIndex() == kColliderObject && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        hitBox(*o);
      } else if (o->getUserIndex() == kColliderObject && isRound(*shape)) {
        hitRound(*o, *shape, o->getWorldTransform(), btTransform::getIdentity(), -1);
      } else if (o->getUserIndex() == kBodyObject && shape->isCompound() && allRound(*shape)) {
        // A character's capsule: every ray past a crowd of enemies meets several of them.
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
          hitRound(*o, *compound.getChildShape(i), o->getWorldTransform(), compound.getChildTransform(i), i);
        }
      } else {
        hitShape(*o);
      }
      return true;
    }

    static bool isRound(const btCollisionShape& shape) {
      return shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    }

    static bool allRound(const btCollisionShape& shape) {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!isRound(*compound.getChildShape(i))) return false;
      }
      return compound.getNumChildShapes() > 0;
    }

    /// A capsule (a sphere is one of no length) tested exactly, in the world's axes: the points
    /// within its radius of a segment along its axis. A ray that starts inside it does not hit it.
    void hitRound(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& world,
                  const btTransform& local, int childIndex) {
      btScalar radius = 0, half = 0;
      btVector3 axis(0, 1, 0);
      if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        half = capsule.getHalfHeight();
        axis = world.getBasis() * local.getBasis().getColumn(capsule.getUpAxis());
      } else {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
      }
      const btVector3 centre = world * local.getOrigin();
      const btVector3 m = from - centre;
      const btScalar r2 = radius * radius;
      auto offAxis = [&](const btVector3& p) {  // from the nearest point of the segment to p
        btScalar along = std::clamp(p.dot(axis), -half, half);
        return p - axis * along;
      };
      if (offAxis(m).length2() <= r2) return;
      const btVector3 delta = to - from;
      // Most capsules that a ray's box test lets through lie well off the ray.
      const btVector3 ray = delta * fraction;
      btScalar nearest = std::clamp(-m.dot(ray) / ray.length2(), btScalar(0), btScalar(1));
      btScalar bound = radius + half;
      if ((m + ray * nearest).length2() > bound * bound) return;
      btScalar best = fraction;
      // The side: the distance from the axis line is the radius, within the segment's length.
      const btScalar mAlong = m.dot(axis), dAlong = delta.dot(axis);
      const btVector3 across = m - axis * mAlong, acrossDelta = delta - axis * dAlong;
      const btScalar a = acrossDelta.length2();
      if (a > btScalar(1e-12)) {
        btScalar b = across.dot(acrossDelta);
        btScalar disc = b * b - a * (across.length2() - r2);
        if (disc >= 0) {
          btScalar t = (-b - std::sqrt(disc)) / a;
          btScalar onAxis = mAlong + t * dAlong;
          if (t >= 0 && t < best && onAxis >= -half && onAxis <= half) best = t;
        }
      }
      // The two round ends.
      const btScalar dd = delta.length2();
      for (btScalar end : {-half, half}) {
        btVector3 fromEnd = m - axis * end;
        btScalar b = fromEnd.dot(delta);
        btScalar disc = b * b - dd * (fromEnd.length2() - r2);
        if (disc < 0) continue;
        btScalar t = (-b - std::sqrt(disc)) / dd;
        if (t >= 0 && t < best) best = t;
      }
      if (best >= fraction) return;
      record(o, best, offAxis(m + delta * best).normalized(), childIndex);
    }

    bool wanted(const btCollisionObject* o) const {
      if (o->getUserIndex() == kColliderObject) {
        const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
        if (s->trigger && !filter.hitTriggers) return false;
        if (filter.ignoreKinematic && s->home && s->home->kinematic) return false;
        return !(filter.ignore && s->home && s->home->body == filter.ignore);
      }
      if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        if (filter.ignoreKinematic && b->kinematic) return false;
        return b->body != filter.ignore && !b->members.empty();
      }
      return false;
    }

    /// Slab test in the box's own axes. A ray that starts inside the box does not hit it.
    void hitBox(const btCollisionObject& o) {
      const auto* box = static_cast<const btBoxShape*>(o.getCollisionShape());
      btVector3 half = box->getHalfExtentsWithMargin();
      btTransform inverse = o.getWorldTransform().inverse();
      btVector3 start = inverse * from;
      btVector3 delta = inverse * to - start;
      btScalar enter = 0, leave = fraction;
      int axis = -1;
      btScalar side = 0;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(delta[i]) < btScalar(1e-12)) {
          if (start[i] < -half[i] || start[i] > half[i]) return;
          continue;
        }
        btScalar near = (-half[i] - start[i]) / delta[i];
        btScalar far = (half[i] - start[i]) / delta[i];
        btScalar face = -1;  // the face the ray comes in through, along axis i
        if (near > far) {
          std::swap(near, far);
          face = 1;
        }
        if (near > enter) {
          enter = near;
          axis = i;
          side = face;
        }
        leave = std::min(leave, far);
        if (enter > leave) return;
      }
      if (axis < 0 || enter >= fraction) return;
      btVector3 local(0, 0, 0);
      local[axis] = side;
      record(o, enter, o.getWorldTransform().getBasis() * local, -1);
    }

    /// Bullet's own test, for every other shape.
    void hitShape(const btCollisionObject& o) {
      Nearest nearest(from, to);
      nearest.m_closestHitFraction = fraction;
      btCollisionObjectWrapper wrap(nullptr, o.getCollisionShape(), &o, o.getWorldTransform(), -1, -1);
      btCollisionWorld::rayTestSingleInternal(btTransform(btQuaternion::getIdentity(), from),
                                              btTransform(btQuaternion::getIdentity(), to), &wrap, nearest);
      if (nearest.hasHit() && nearest.m_closestHitFraction < fraction) {
        record(o, nearest.m_closestHitFraction, nearest.m_hitNormalWorld, nearest.child);
      }
    }

    void record(const btCollisionObject& o, btScalar at, const btVector3& n, int childIndex) {
      object = &o;
      fraction = at;
      normal = n;
      child = childIndex;
    }

    /// Bullet's nearest-hit result, remembering which child of a compound was hit.
    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
      using ClosestRayResultCallback::ClosestRayResultCallback;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Called only for hits nearer than the best so far, so the last call is the nearest.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
      }
      int child = -1;
    };

    btVector3 from, to;
    RaycastFilter filter;
    const btCollisionObject* object = nullptr;  // nearest hit so far
    btScalar fraction = 1;                      // of the way from `from` to `to`
    btVector3 normal{0, 1, 0};
    int child = -1;
  };

  /// Bullet's nearest-hit sweep, with the same choice of colliders as a ray.
  struct SweepQuery : btCollisionWorld::ClosestConvexResultCallback {
    SweepQuery(const btVector3& a, const btVector3& b, const RaycastFilter& f)
        : ClosestConvexResultCallback(a, b), rays(a, b, f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return rays.wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    RayQuery rays;  // only for its choice of colliders
    int child = -1;
  };

  /// Bullet's own walk of a broadphase tree along a ray, in the same order, except that it leaves
  /// out boxes the ray reaches only beyond the nearest hit so far: a ray into a crowd then tests the
  /// few bodies in front rather than every one in the crowd. What it leaves out could not have been
  /// the nearest hit, so the answer is the one the full walk gives.
  void walkRay(const btDbvtNode* root, RayQuery& query) {
    if (!root) return;
    rayStack_.clear();
    rayStack_.push_back(root);
    while (!rayStack_.empty()) {
      const btDbvtNode* node = rayStack_.back();
      rayStack_.pop_back();
      btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar enter = 1, lambdaMin = 0;
      if (!btRayAabb2(query.from, query.m_rayDirectionInverse, query.m_signs, bounds, enter, lambdaMin,
                      query.m_lambda_max)) {
        continue;
      }
      // A little slack, so that a hit level with the nearest one is still tested (and, as in the
      // full walk, the first found of equals wins).
      if (enter > (query.fraction + btScalar(1e-4)) * query.m_lambda_max) continue;
      if (node->isinternal()) {
        rayStack_.push_back(node->childs[0]);
        rayStack_.push_back(node->childs[1]);
      } else {
        query.process(static_cast<const btBroadphaseProxy*>(node->data));
      }
    }
  }

  static void clearAccumulators(Rigidbody& rb) {
    rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = Vector3{};
    rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3{};
  }

  static btTransform bodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return poseOf(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass));
  }

  /// The collider behind a Bullet object; `index` picks the child of a body's compound.
  static ColliderSlot* colliderOf(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kColliderObject) {
      return static_cast<ColliderSlot*>(o->getUserPointer());
    }
    if (o->getUserIndex() == kBodyObject) {
      const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
      if (index >= 0 && static_cast<std::size_t>(index) < b->members.size()) return b->members[index];
      return b->members.size() == 1 ? b->members.front() : nullptr;
    }
    return nullptr;
  }

  // --- Building Bullet objects --------------------------------------------------------------------

  /// Builds what joined or moved between bodies since the last flush.
  void flush() {
    if (!dirty_) return;
    dirty_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
      if (colliders_[i]->needsHome) place(*colliders_[i]);
    }
    for (auto& b : bodies_) {
      if (b->dirty) rebuild(*b);
    }
  }

  BodySlot* findHome(const ColliderSlot& s) const {
    if (s.collider->staticOnly()) return nullptr;
    for (GameObject* o = &s.collider->gameObject(); o; o = o->parent()) {
      for (const auto& c : o->components()) {
        auto* rb = dynamic_cast<Rigidbody*>(c.get());
        auto it = rb ? bodyIndex_.find(rb) : bodyIndex_.end();
        if (it != bodyIndex_.end()) return it->second;
      }
    }
    return nullptr;
  }

  /// Puts a collider into its body, or gives it an object of its own.
  void place(ColliderSlot& s) {
    s.needsHome = false;
    BodySlot* home = findHome(s);
    if (s.object) {
      world_->removeCollisionObject(s.object.get());
      s.object.reset();
    }
    if (s.home && !s.trigger && s.home != home) s.home->dirty = true;
    s.home = home;
    if (!s.shape && !buildShape(s)) return;
    if (s.trigger) {
      addOwnObject(s, home ? kBodyTriggerGroup : kStaticTriggerGroup, home ? kBodyTriggerMask : kStaticTriggerMask);
    } else if (home) {
      home->dirty = true;
    } else {
      addOwnObject(s, kStaticGroup, kStaticMask);
    }
  }

  void addOwnObject(ColliderSlot& s, int group, int mask) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    moveOwnObject(s);
    s.object->setUserIndex(kColliderObject);
    s.object->setUserPointer(&s);
    s.object->setFriction(s.collider->friction);
    s.object->setRestitution(s.collider->bounciness);
    if (s.trigger) {
      s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      s.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      // Asleep: Bullet then leaves its bounding box alone every step (it only moves by teleport).
      s.object->setActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(s.object.get(), group, mask);
  }

  /// Builds the Bullet shape of a collider at its object's present scale; false for an empty mesh.
  bool buildShape(ColliderSlot& s) {
    ColliderShape d = s.collider->shape();
    Vector3 scale = absolute(s.collider->transform().lossyScale());
    float largest = std::max({scale.x, scale.y, scale.z});
    switch (d.kind) {
      case ColliderShape::Kind::Box: {
        Vector3 half = absolute(engine::scale(d.size, scale)) * 0.5f;
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // The margin lies inside the box; thin boxes need a thinner one.
        float thinnest = std::min({half.x, half.y, half.z});
        box->setMargin(std::min(0.04f, std::max(thinnest * 0.5f, 1e-4f)));
        s.shape = std::move(box);
        break;
      }
      case ColliderShape::Kind::Sphere:
        s.shape = std::make_unique<btSphereShape>(std::abs(d.radius) * largest);
        break;
      case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(d.axis, 0, 2);
        float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                           : std::max(scale.x, scale.y);
        float radius = std::abs(d.radius) * across;
        float between = std::max(0.0f, std::abs(d.height) * along - 2.0f * radius);
        if (axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(radius, between);
        else if (axis == 1) s.shape = std::make_unique<btCapsuleShape>(radius, between);
        else s.shape = std::make_unique<btCapsuleShapeZ>(radius, between);
        break;
      }
      case ColliderShape::Kind::Plane:
        s.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        break;
      case ColliderShape::Kind::Mesh: {
        std::size_t triangles = d.triangles.size() / 3;
        if (triangles == 0 || d.vertices.empty()) return false;
        for (int32_t index : d.triangles) {
          if (index < 0 || static_cast<std::size_t>(index) >= d.vertices.size()) return false;
        }
        s.meshVertices.clear();
        for (const Vector3& v : d.vertices) {
          Vector3 p = engine::scale(v, s.collider->transform().lossyScale());
          s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
        }
        s.meshIndices.assign(d.triangles.begin(), d.triangles.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
        s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(d.vertices.size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
        break;
      }
    }
    return true;
  }

  /// (Re)builds a body from its present colliders and settings; keeps its pose and velocities.
  void rebuild(BodySlot& b) {
    b.dirty = false;
    if (b.rigid) world_->removeRigidBody(b.rigid.get());
    b.rigid.reset();
    b.compound.reset();
    b.members.clear();
    for (auto& s : colliders_) {
      if (s->home == &b && !s->trigger && s->shape && !s->needsHome) b.members.push_back(s.get());
    }
    Rigidbody& rb = *b.body;
    btTransform pose = bodyPose(rb);
    btTransform toBody = pose.inverse();
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    for (ColliderSlot* m : b.members) b.compound->addChildShape(toBody * colliderPose(*m->collider), m->shape.get());

    float mass = std::max(rb.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b.compound.get();
    if (b.members.empty()) {
      shape = &empty_;
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of 0.5 m
    } else {
      b.compound->calculateLocalInertia(mass, inertia);
    }
    b.inertiaPerKg = inertia / mass;
    b.kinematic = rb.isKinematic;
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, shape,
                                                  b.kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = pose;
    if (!b.members.empty()) {
      info.m_friction = b.members.front()->collider->friction;
      info.m_restitution = b.members.front()->collider->bounciness;
    }
    b.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *b.rigid;
    r.setUserIndex(kBodyObject);
    r.setUserPointer(&b);
    if (b.kinematic) {
      r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bodies never fall asleep: a still car in a parking zone keeps being reported.
    r.setActivationState(DISABLE_DEACTIVATION);
    b.gravity = rb.useGravity;
    if (!b.gravity) r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int mask = b.members.empty() ? 0 : b.kinematic ? kKinematicMask : kBodyMask;
    world_->addRigidBody(&r, b.kinematic ? kKinematicGroup : kBodyGroup, mask);
    if (!b.gravity) r.setGravity(btVector3(0, 0, 0));
    b.mass = mass;
    b.com = rb.centerOfMass;
    b.drag = b.angularDrag = -1.0f;  // damping is set at the next step
    if (b.kinematic) {
      rb.velocity = rb.angularVelocity = Vector3{};
    } else {
      r.setLinearVelocity(toBt(rb.velocity));
      r.setAngularVelocity(toBt(rb.angularVelocity));
    }
    b.syncedPosition = rb.transform().position();
    b.syncedRotation = rb.transform().rotation();
    b.syncedVelocity = rb.velocity;
    b.syncedAngularVelocity = rb.angularVelocity;
  }

  // --- Exchange with the scene ----------------------------------------------------------------------

  /// Hands the game's changes of a body to Bullet before a step.
  void syncIn(BodySlot& b, float dt) {
    Rigidbody& rb = *b.body;
    if (rb.isKinematic != b.kinematic || !(rb.centerOfMass == b.com)) {
      // Freezing stops the body; a released body starts from rest.
      if (rb.isKinematic != b.kinematic) rb.velocity = rb.angularVelocity = Vector3{};
      rebuild(b);
    }
    btRigidBody& r = *b.rigid;
    float mass = std::max(rb.mass, kMinMass);
    if (!b.kinematic && mass != b.mass) {
      r.setMassProps(mass, b.inertiaPerKg * mass);
      r.updateInertiaTensor();
      b.mass = mass;
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
      r.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      b.dampingStep = dt;
    }
    if (rb.useGravity != b.gravity) {
      b.gravity = rb.useGravity;
      if (b.gravity) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(world_->getGravity());
      } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
      }
    }
    const Transform& t = rb.transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    b.velocityBefore = rb.velocity;
    b.angularVelocityBefore = rb.angularVelocity;
    if (b.kinematic) {
      // Bullet works out the velocity of the move, so a frozen body moved by code still pushes.
      r.setWorldTransform(bodyPose(rb));
      clearAccumulators(rb);
      return;
    }
    if (!(position == b.syncedPosition) || !(rotation == b.syncedRotation)) {
      // Code moved the object: the body jumps there and keeps its velocity.
      btTransform pose = bodyPose(rb);
      r.setWorldTransform(pose);
      r.setInterpolationWorldTransform(pose);
      r.updateInertiaTensor();
    }
    if (!(rb.velocity == b.syncedVelocity)) r.setLinearVelocity(toBt(rb.velocity));
    if (!(rb.angularVelocity == b.syncedAngularVelocity)) r.setAngularVelocity(toBt(rb.angularVelocity));
    r.applyCentralForce(toBt(rb.force_));
    r.applyCentralImpulse(toBt(rb.impulse_));
    r.applyTorque(toBt(rb.torque_));
    r.applyTorqueImpulse(toBt(rb.angularImpulse_));
    if (!(rb.angularAcceleration_ == Vector3{}) || !(rb.angularVelocityChange_ == Vector3{})) {
      // Mass-free turning: scale by the inertia about the body's own axes.
      const btMatrix3x3& basis = r.getWorldTransform().getBasis();
      const btVector3& inv = r.getInvInertiaDiagLocal();
      btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
      auto scaled = [&](const Vector3& v) { return basis * (inertia * (basis.transpose() * toBt(v))); };
      r.applyTorque(scaled(rb.angularAcceleration_));
      r.applyTorqueImpulse(scaled(rb.angularVelocityChange_));
    }
    clearAccumulators(rb);
  }

  /// Writes a body's new pose and velocities back to the scene after a step.
  void syncOut(BodySlot& b) {
    Rigidbody& rb = *b.body;
    btRigidBody& r = *b.rigid;
    Transform& t = rb.transform();
    if (!b.kinematic) {
      btTransform pose = r.getWorldTransform() * btTransform(btQuaternion::getIdentity(), -toBt(b.com));
      t.setPosition(fromBt(pose.getOrigin()));
      t.setRotation(fromBt(pose.getRotation()));
    }
    b.syncedPosition = t.position();
    b.syncedRotation = t.rotation();
    rb.velocity = b.syncedVelocity = fromBt(r.getLinearVelocity());
    rb.angularVelocity = b.syncedAngularVelocity = fromBt(r.getAngularVelocity());
  }

  /// Puts a collider's own object where the collider is now.
  void moveOwnObject(ColliderSlot& s) {
    const Transform& t = s.collider->transform();
    s.lastPosition = t.transformPoint(s.collider->center);
    s.lastRotation = t.rotation();
    s.lastVersion = t.version();
    s.lastCenter = s.collider->center;
    s.object->setWorldTransform(poseOf(s.lastPosition, s.lastRotation));
  }

  /// Triggers go where their objects are (a trigger on a car, or on traffic moved by code).
  void followObject(ColliderSlot& s) {
    const Transform& t = s.collider->transform();
    // Nothing above the trigger was set since it was put there: no walk up its parents.
    if (t.version() == s.lastVersion && s.collider->center == s.lastCenter) return;
    if (t.transformPoint(s.collider->center) == s.lastPosition && t.rotation() == s.lastRotation) {
      s.lastVersion = t.version();
      s.lastCenter = s.collider->center;
      return;
    }
    moveOwnObject(s);
  }

  // --- Reports --------------------------------------------------------------------------------------

  static bool movesFreely(const ColliderSlot& s) { return s.home && !s.home->kinematic; }

  /// Overlaps and touches of this step, sorted by pair: one entry per pair and manifold, so that
  /// the sort grows with the pairs rather than with their contact points.
  void collectTouches() {
    touches_.clear();
    touchPoints_.clear();
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
      std::size_t open = touches_.size();  // this manifold's newest entry, none yet
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        ColliderSlot* s0 = colliderOf(m->getBody0(), p.m_index0);
        ColliderSlot* s1 = colliderOf(m->getBody1(), p.m_index1);
        if (!s0 || !s1 || s0 == s1) continue;
        bool trigger = s0->trigger || s1->trigger;
        // A trigger counts what is inside it; contacts count where something moves freely.
        if (trigger ? p.getDistance() > 0 : !movesFreely(*s0) && !movesFreely(*s1)) continue;
        bool swap = s0->id > s1->id;
        ColliderSlot* a = swap ? s1 : s0;
        ColliderSlot* b = swap ? s0 : s1;
        uint64_t key = pairKey(a->id, b->id);
        if (open == touches_.size() || touches_[open].key != key) {
          open = touches_.size();
          Touch t;
          t.key = key;
          t.a = a;
          t.b = b;
          t.trigger = trigger;
          t.firstPoint = static_cast<uint32_t>(touchPoints_.size());
          touches_.push_back(t);
        }
        if (trigger) continue;
        ContactPoint point;
        point.point = fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body 1 towards body 0.
        point.normal = fromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
        point.separation = p.getDistance();
        touchPoints_.push_back(point);
        ++touches_[open].points;
      }
    }
    // Entries of one solid pair keep their order by their points' place; those of a trigger pair
    // have none and are all alike.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
      return x.key != y.key ? x.key < y.key : x.firstPoint < y.firstPoint;
    });
    // The overlaps found by hand are one entry per pair (a crowd of traffic makes thousands).
    sortByKey(handTouches_, sortScratch_);
    std::size_t found = touches_.size();
    touches_.insert(touches_.end(), handTouches_.begin(), handTouches_.end());
    std::inplace_merge(touches_.begin(), touches_.begin() + static_cast<std::ptrdiff_t>(found), touches_.end(),
                       [](const Touch& x, const Touch& y) { return x.key < y.key; });
  }

  /// Sorts by key, a byte of it at a time from the lowest (the keys' top bytes, above the highest
  /// collider id, are left out): a step's thousands of overlaps in a few passes over them.
  static void sortByKey(std::vector<Touch>& touches, std::vector<Touch>& scratch) {
    if (touches.size() < 64) {
      std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
      return;
    }
    uint64_t all = 0;
    for (const Touch& t : touches) all |= t.key;
    scratch.resize(touches.size());
    for (int shift = 0; shift < 64; shift += 8) {
      // Bytes that are zero in every key need no pass.
      if (((all >> shift) & 0xff) == 0) continue;
      std::size_t count[257] = {};
      for (const Touch& t : touches) ++count[((t.key >> shift) & 0xff) + 1];
      for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
      for (const Touch& t : touches) scratch[count[(t.key >> shift) & 0xff]++] = t;
      touches.swap(scratch);
    }
  }

  /// The box of a collider's own object, or of a child of a kinematic body's compound: a shape whose
  /// overlaps with a trigger need no contact points. Null for anything else.
  struct HandBox {
    const btBoxShape* box = nullptr;
    btTransform pose;
    ColliderSlot* slot = nullptr;
  };

  /// Overlaps of a trigger with boxes that stand still or are moved by code (traffic, the ground
  /// under it, other triggers) are found here, exactly, instead of by Bullet's contact points, which
  /// it would work out and keep for every such pair in every step only to be counted. Pairs with a
  /// body that moves freely go to Bullet as before.
  bool overlapByHand(const btCollisionObject& o0, const btCollisionObject& o1) {
    auto trigger = [](const btCollisionObject& o) {
      if (o.getUserIndex() != kColliderObject) return false;
      return static_cast<const ColliderSlot*>(o.getUserPointer())->trigger;
    };
    if (!trigger(o0) && !trigger(o1)) return false;
    // Boxes only, on nothing that moves freely.
    auto byBoxes = [](const btCollisionObject& o) {
      const btCollisionShape* shape = o.getCollisionShape();
      if (o.getUserIndex() == kColliderObject) {
        const auto* slot = static_cast<const ColliderSlot*>(o.getUserPointer());
        return !(slot->home && !slot->home->kinematic) && shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
      }
      if (o.getUserIndex() != kBodyObject) return false;
      const auto* body = static_cast<const BodySlot*>(o.getUserPointer());
      if (!body->kinematic || !shape->isCompound()) return false;
      const auto& compound = static_cast<const btCompoundShape&>(*shape);
      int n = compound.getNumChildShapes();
      if (n > 4 || n != static_cast<int>(body->members.size())) return false;
      for (int i = 0; i < n; ++i) {
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
      }
      return true;
    };
    if (!byBoxes(o0) || !byBoxes(o1)) return false;
    auto boxes = [this](const btCollisionObject& o, HandBox* out) -> int {
      const btCollisionShape* shape = o.getCollisionShape();
      if (o.getUserIndex() == kColliderObject) {
        auto* slot = static_cast<ColliderSlot*>(o.getUserPointer());
        out[0] = {static_cast<const btBoxShape*>(shape), o.getWorldTransform(), slot};
        return 1;
      }
      const auto* body = static_cast<const BodySlot*>(o.getUserPointer());
      const auto& compound = static_cast<const btCompoundShape&>(*shape);
      int n = compound.getNumChildShapes();
      // A body moved by code meets many pairs in a step: its boxes are placed once a step.
      if (body->handStep != steps_) {
        for (int i = 0; i < n; ++i) body->handPoses[i] = o.getWorldTransform() * compound.getChildTransform(i);
        body->handStep = steps_;
      }
      for (int i = 0; i < n; ++i) {
        out[i] = {static_cast<const btBoxShape*>(compound.getChildShape(i)), body->handPoses[i], body->members[i]};
      }
      return n;
    };
    HandBox first[4], second[4];
    int n0 = boxes(o0, first);
    int n1 = boxes(o1, second);
    for (int i = 0; i < n0; ++i) {
      for (int j = 0; j < n1; ++j) {
        ColliderSlot* s0 = first[i].slot;
        ColliderSlot* s1 = second[j].slot;
        if (s0 == s1) continue;
        const btVector3& halfA = first[i].box->getHalfExtentsWithMargin();
        const btVector3& halfB = second[j].box->getHalfExtentsWithMargin();
        // The broadphase's boxes reach ahead of moving bodies: most pairs it hands over lie
        // further apart than the two boxes' corners reach.
        btScalar reach = halfA.length() + halfB.length();
        if ((second[j].pose.getOrigin() - first[i].pose.getOrigin()).length2() > reach * reach) continue;
        if (!boxesOverlap(halfA, first[i].pose, halfB, second[j].pose)) continue;
        Touch t;
        t.a = s0->id < s1->id ? s0 : s1;
        t.b = s0->id < s1->id ? s1 : s0;
        t.key = pairKey(t.a->id, t.b->id);
        t.trigger = true;
        t.firstPoint = static_cast<uint32_t>(touchPoints_.size());
        handTouches_.push_back(t);
      }
    }
    return true;
  }

  /// Velocity of a collider's material at a point as it went into the step (zero when static).
  static Vector3 velocityAt(const ColliderSlot& s, const Vector3& point) {
    if (!s.home) return {};
    const BodySlot& b = *s.home;
    return b.velocityBefore + cross(b.angularVelocityBefore, point - b.body->worldCenterOfMass());
  }

  /// Compares this step's touches with the last step's pairs. Work beyond the walk itself goes
  /// only to pairs that began or ended, and to the stays of triggers (reported every step).
  void report() {
    collectTouches();
    nextPairs_.clear();
    // Kept from step to step for their room: a crowd of traffic makes thousands of stays a step.
    std::vector<Report>& exits = exits_;
    std::vector<Report>& enters = enters_;
    std::vector<StayRecord>& stays = stays_;
    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t old = 0;
    for (std::size_t i = 0; i < touches_.size();) {
      const Touch& first = touches_[i];
      std::size_t end = i;
      while (end < touches_.size() && touches_[end].key == first.key) ++end;
      while (old < pairs_.size() && pairs_[old].key < first.key) exits.push_back(exitOf(pairs_[old++]));
      if (old < pairs_.size() && pairs_[old].key == first.key) {
        nextPairs_.push_back(std::move(pairs_[old++]));
        if (first.trigger) {
          // The colliders are looked up again as it is told (see deliver): no references to copy.
          stays.push_back({first.a, first.b, first.key, first.a->id, first.b->id, first.a->trigger, first.b->trigger});
        }
        i = end;
        continue;
      }
      Report r;
      r.kind = ReportKind::Enter;
      r.pair.key = first.key;
      r.pair.idA = first.a->id;
      r.pair.idB = first.b->id;
      r.pair.trigger = first.trigger;
      r.pair.a = first.a->collider;
      r.pair.b = first.b->collider;
      r.triggerA = first.a->trigger;
      r.triggerB = first.b->trigger;
      if (!first.trigger) {
        for (; i < end; ++i) {
          const Touch& t = touches_[i];
          r.contacts.insert(r.contacts.end(), touchPoints_.begin() + t.firstPoint,
                            touchPoints_.begin() + t.firstPoint + t.points);
        }
        if (!r.contacts.empty()) {
          const Vector3& at = r.contacts.front().point;
          r.relativeVelocity = velocityAt(*first.a, at) - velocityAt(*first.b, at);
        }
      }
      i = end;
      nextPairs_.push_back(r.pair);
      enters.push_back(std::move(r));
    }
    while (old < pairs_.size()) exits.push_back(exitOf(pairs_[old++]));
    std::swap(pairs_, nextPairs_);
    const uint64_t staysMadeAt = pairChanges_;  // handlers of the exits and enters may change it
    for (const Report& r : exits) deliver(r);
    for (const Report& r : enters) deliver(r);
    // Every stay was made at the same point of the step, and is told through one report.
    Report stay;
    stay.kind = ReportKind::Stay;
    stay.pair.trigger = true;
    stay.madeAt = staysMadeAt;
    for (const StayRecord& s : stays) {
      stay.pair.key = s.key;
      stay.pair.idA = s.idA;
      stay.pair.idB = s.idB;
      stay.triggerA = s.triggerA;
      stay.triggerB = s.triggerB;
      stay.slots[0] = s.a;
      stay.slots[1] = s.b;
      deliver(stay);
    }
  }

  Report exitOf(const PairRecord& pair) const {
    Report r;
    r.kind = ReportKind::Exit;
    r.pair = pair;
    auto a = idIndex_.find(pair.idA);
    auto b = idIndex_.find(pair.idB);
    r.triggerA = a != idIndex_.end() && a->second->trigger;
    r.triggerB = b != idIndex_.end() && b->second->trigger;
    return r;
  }

  /// Ends every pair of a collider that left the world; the other side hears that it left.
  void endPairs(uint32_t id) {
    std::vector<PairRecord> ended;
    std::erase_if(pairs_, [&](const PairRecord& p) {
      if (p.idA != id && p.idB != id) return false;
      ended.push_back(p);
      return true;
    });
    if (!ended.empty()) ++pairChanges_;
    for (const PairRecord& p : ended) deliver(exitOf(p));
  }

  /// Tells both sides of a pair, the trigger's side first. A side whose collider has left the world
  /// hears nothing; an enter or stay of a pair that has ended meanwhile is dropped.
  void deliver(const Report& r) {
    Collider* a = r.pair.a.get();
    Collider* b = r.pair.b.get();
    if (r.kind == ReportKind::Stay && r.madeAt == pairChanges_) {
      a = r.slots[0]->collider;
      b = r.slots[1]->collider;
    } else if (r.kind == ReportKind::Stay) {
      // A collider that went is out of idIndex_ at once, so what is found there is alive.
      auto slotA = idIndex_.find(r.pair.idA);
      auto slotB = idIndex_.find(r.pair.idB);
      a = slotA == idIndex_.end() ? nullptr : slotA->second->collider;
      b = slotB == idIndex_.end() ? nullptr : slotB->second->collider;
    }
    if (!a || !b) return;
    // Handlers may take either side out of the world; an enter or stay is then no longer true.
    // Looked up again only after something left the world or a pair ended (rarely, mid-report).
    uint64_t seen = ~uint64_t{0};
    bool holds = false;
    auto current = [&] {
      if (r.kind == ReportKind::Exit || r.madeAt == pairChanges_) return true;
      if (seen == pairChanges_) return holds;
      seen = pairChanges_;
      holds = idIndex_.count(r.pair.idA) && idIndex_.count(r.pair.idB) &&
              std::binary_search(pairs_.begin(), pairs_.end(), r.pair,
                                 [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
      return holds;
    };
    auto tell = [&](uint32_t id, Collider& other, bool sideB) {
      if (r.madeAt == pairChanges_) {
        tellSide(*r.slots[sideB ? 1 : 0], other, r, sideB, current);
        return;
      }
      auto slot = idIndex_.find(id);
      if (slot != idIndex_.end() && current()) tellSide(*slot->second, other, r, sideB, current);
    };
    if (r.pair.trigger && r.triggerB && !r.triggerA) {
      tell(r.pair.idB, *a, true);
      tell(r.pair.idA, *b, false);
    } else {
      tell(r.pair.idA, *b, false);
      tell(r.pair.idB, *a, true);
    }
  }

  /// Calls the hook on every enabled component of the collider's object and of its body's object,
  /// for as long as the report holds and this side is in the world.
  template <class StillTrue>
  void tellSide(ColliderSlot& self, Collider& other, const Report& r, bool sideB, const StillTrue& current) {
    const uint32_t selfId = self.id;
    GameObject* objects[2] = {&self.collider->gameObject(), nullptr};
    if (self.home && &self.home->body->gameObject() != objects[0]) objects[1] = &self.home->body->gameObject();
    Collision collision;
    if (!r.pair.trigger) {
      collision.collider = &other;
      collision.rigidbody = other.attachedRigidbody();
      collision.relativeVelocity = sideB ? -r.relativeVelocity : r.relativeVelocity;
      collision.contacts = r.contacts;
      if (sideB) {
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
      }
    }
    Engine& engine = self.collider->engine();
    const uint8_t hook = !r.pair.trigger                ? kCallsCollision
                         : r.kind == ReportKind::Enter ? kCallsTriggerEnter
                         : r.kind == ReportKind::Stay  ? kCallsTriggerStay
                                                       : kCallsTriggerExit;
    uint64_t seen = ~uint64_t{0};
    bool here = false;
    for (GameObject* o : objects) {
      if (!o || !o->hears(hook)) continue;
      for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->overrides(hook) || !c->isActiveAndEnabled()) continue;
        if (seen != pairChanges_) {
          seen = pairChanges_;
          here = r.madeAt == pairChanges_ || idIndex_.count(selfId) != 0;
        }
        if (!here || !current()) return;
        if (r.pair.trigger) {
          switch (r.kind) {
            case ReportKind::Enter: engine.guard(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
            case ReportKind::Stay: engine.guard(*c, "onTriggerStay", [&] { c->onTriggerStay(other); }); break;
            case ReportKind::Exit: engine.guard(*c, "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
          }
        } else if (r.kind == ReportKind::Enter) {
          engine.guard(*c, "onCollisionEnter", [&] { c->onCollisionEnter(collision); });
        } else if (r.kind == ReportKind::Exit) {
          engine.guard(*c, "onCollisionExit", [&] { c->onCollisionExit(collision); });
        }
      }
    }
  }

  PairFilter filter_;
  btEmptyShape empty_;  // the shape of a body without colliders
  // Bullet, in the order it must be built (and the reverse of how it is taken down).
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // in registration order
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::unordered_map<const Collider*, ColliderSlot*> colliderIndex_;
  std::unordered_map<const Rigidbody*, BodySlot*> bodyIndex_;
  std::unordered_map<uint32_t, ColliderSlot*> idIndex_;
  uint32_t nextId_ = 1;
  bool dirty_ = false;
  uint64_t steps_ = 0;
  std::vector<PairRecord> pairs_;  // sorted by key
  std::vector<Touch> touches_;
  std::vector<Touch> handTouches_;  // this step's overlaps found by overlapByHand
  std::vector<Touch> sortScratch_;
  std::vector<const btDbvtNode*> rayStack_;
  std::vector<ContactPoint> touchPoints_;
  std::vector<PairRecord> nextPairs_;  // the last step's pairs, kept for their room
  std::vector<Report> exits_, enters_;  // the step's reports, kept for their room
  std::vector<StayRecord> stays_;
  uint64_t pairChanges_ = 0;  // counts colliders leaving and pairs ended outside a step
};

// --- The public face ---------------------------------------------------------------------------------

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) {}
BulletWorld::~BulletWorld() = default;

BulletWorld* BulletWorld::of(Engine& engine) { return dynamic_cast<BulletWorld*>(engine.physics()); }

void BulletWorld::step(float dt) { impl_->step(dt); }
void BulletWorld::teleport(GameObject& object, const Vector3& position, const Quaternion& rotation) {
  impl_->teleport(object, position, rotation);
}
void BulletWorld::objectDeactivated(GameObject& object) { impl_->objectDeactivated(object); }
std::optional<RaycastHit> BulletWorld::sweepCapsule(const Vector3& from, const Vector3& to, float radius,
                                                    float height, const RaycastFilter& filter) {
  return impl_->sweepCapsule(from, to, radius, height, filter);
}
std::optional<RaycastHit> BulletWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                               const RaycastFilter& filter) {
  return impl_->raycast(origin, direction, maxDistance, filter);
}
Vector3 BulletWorld::gravity() const { return impl_->gravity(); }
void BulletWorld::setGravity(const Vector3& gravity) { impl_->setGravity(gravity); }
uint64_t BulletWorld::stepCount() const { return impl_->stepCount(); }
void BulletWorld::addCollider(Collider& collider) { impl_->addCollider(collider); }
void BulletWorld::removeCollider(Collider& collider) { impl_->removeCollider(collider); }
void BulletWorld::addBody(Rigidbody& body) { impl_->addBody(body); }
void BulletWorld::removeBody(Rigidbody& body) { impl_->removeBody(body); }

std::unique_ptr<BulletWorld> createPhysicsWorld() { return std::make_unique<BulletWorld>(); }

}  // namespace engine
