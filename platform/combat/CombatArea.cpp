/*
 * Gives the enemies of one fight their shared services: a navigation mesh, a pause and hold test,
 * a channel for sounds and a limit on how many advance at once. Geometry flows from the scene's
 * colliders through collectGeometry() into one triangle list, from which the mesh is built.
 * Enemies enter with addAgent() and leave with removeAgent(), which also gives back their turn.
 * The lists hold plain pointers and do not own the agents, so an agent must be removed before it
 * is destroyed.
 */
#include "platform/combat/CombatArea.h"

#include <algorithm>

#include "platform/combat/EnemyAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace engine {

void CombatArea::start() { buildNavMesh(); }

const NavMesh& CombatArea::navMesh() {
  if (!built_) buildNavMesh();
  return nav_;
}

void CombatArea::buildNavMesh() {
  // Set before the outcome is known, so after a failed build navMesh() returns the mesh as it is
  // instead of trying again at each call.
  built_ = true;
  Vector3 centre = transform().position();
  // With the default size and the object at the origin, the box runs from (-60, -15, -60) to (60,
  // 15, 60).
  Vector3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  collectGeometry(engine(), lo, hi, vertices, triangles);
  if (!nav_.build(vertices, triangles, lo, hi, NavMesh::Settings{})) {
    Log::warning("combat area " + gameObject().path() + ": no walkable ground in its box; enemies will stand still");
  }
}

bool CombatArea::paused() {
  // Read once a frame: every enemy's step asks, and buttons change the flag only between frames.
  const Time& time = engine().time();
  if (time.frameCount() == pauseFrame_) return pausedNow_;
  pauseFrame_ = time.frameCount();
  // Stored before the early return below, so an area without a pause source reads as not paused
  // for the rest of the frame too.
  pausedNow_ = false;
  GameObject* source = pauseSource.get();
  if (!source || pauseComponent.empty() || pauseField.empty()) return false;
  // The lookups by name are repeated only when the source object changes or no component was
  // found.
  if (!pauseOwner_ || &pauseOwner_->gameObject() != source) {
    pauseOwner_ = source->getComponent(pauseComponent);
    const TypeInfo* type = engine().types().find(pauseComponent);
    pauseInfo_ = type ? type->field(pauseField) : nullptr;
  }
  if (pauseOwner_ && pauseInfo_) pausedNow_ = pauseInfo_->text(*pauseOwner_) == "true";
  return pausedNow_;
}

bool CombatArea::holding() {
  if (paused()) return true;
  GameObject* controls = playerControls.get();
  return controls && !controls->activeInHierarchy();
}

void CombatArea::noise(const Vector3& where) {
  // A copy: a hearer may die of what it heard no more than it may leave the list while it hears.
  std::vector<EnemyAgent*> hearers = agents_;
  // Each agent judges its own range and state in hear().
  for (EnemyAgent* agent : hearers) agent->hear(where);
}

void CombatArea::addAgent(EnemyAgent& agent) {
  // A second entry would make the agent hear each sound twice and count twice in agents().
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void CombatArea::removeAgent(EnemyAgent& agent) {
  std::erase(agents_, &agent);
  // Otherwise an enemy that died while running would keep its place, and with `advancing` at 1 no
  // other could ever start. Erasing an absent agent does nothing, so dying and then being disabled
  // is fine.
  endTurn(agent);
}

bool CombatArea::startTurn(EnemyAgent& agent) {
  // Asking again while holding a turn succeeds even when the places are full.
  if (std::find(advancers_.begin(), advancers_.end(), &agent) != advancers_.end()) return true;
  // With `advancing` at 2 and two holders, a third is refused until one calls endTurn().
  if (advancing > 0 && advancers_.size() >= static_cast<std::size_t>(advancing)) return false;
  advancers_.push_back(&agent);
  return true;
}

void CombatArea::endTurn(EnemyAgent& agent) { std::erase(advancers_, &agent); }

CombatArea* CombatArea::of(const GameObject& object) { return object.getComponentInParent<CombatArea>(); }

// Appends to both lists without clearing them; the points come out in world space.
void CombatArea::collectGeometry(Engine& engine, const Vector3& lo, const Vector3& hi, std::vector<Vector3>& vertices,
                                 std::vector<int32_t>& triangles) {
  auto addTriangles = [&](const std::vector<Vector3>& points, const std::vector<int32_t>& tris) {
    Vector3 mn = points.empty() ? Vector3{} : points.front(), mx = mn;
    for (const Vector3& p : points) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    // Compares bounding boxes, and touching counts as overlap. A collider that passes is added
    // whole, not clipped to the box.
    if (mx.x < lo.x || mn.x > hi.x || mx.y < lo.y || mn.y > hi.y || mx.z < lo.z || mn.z > hi.z) return;
    // Indices are local to each shape, so they are shifted by the points already there: after one
    // box, corner 0 of the next becomes 8.
    auto base = static_cast<int32_t>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (int32_t i : tris) triangles.push_back(base + i);
  };
  // Two triangles for each of the six faces. Corner numbers follow the loops below: bit 4 picks
  // +x, bit 2 +y and bit 1 +z, so 5 is (+x, -y, +z).
  static const std::vector<int32_t> kBoxTriangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  for (Collider* c : engine.findObjectsOfType<Collider>()) {
    // Anything with a rigidbody is left out, since the mesh is not updated when it moves.
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
    ColliderShape shape = c->shape();
    const Transform& t = c->transform();
    std::vector<Vector3> points;
    switch (shape.kind) {
      case ColliderShape::Kind::Box: {
        Vector3 h = shape.size * 0.5f;
        for (int i = 0; i < 8; ++i) {
          Vector3 corner{(i & 4) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 1) ? h.z : -h.z};
          points.push_back(t.transformPoint(c->center + corner));
        }
        addTriangles(points, kBoxTriangles);
        break;
      }
      case ColliderShape::Kind::Mesh:
        // Vertex order is kept, because the shape's triangles refer to it.
        for (const Vector3& v : shape.vertices) points.push_back(t.transformPoint(c->center + v));
        addTriangles(points, shape.triangles);
        break;
      case ColliderShape::Kind::Plane: {
        float y = t.position().y;
        // A plane has no corners of its own, so it becomes a level quad as wide as the box, at the
        // object's height.
        points = {{lo.x, y, lo.z}, {hi.x, y, lo.z}, {lo.x, y, hi.z}, {hi.x, y, hi.z}};
        addTriangles(points, {0, 1, 3, 0, 3, 2});
        break;
      }
      default: {
        // Round static shapes stand in as the box around them.
        float r = shape.radius;
        // A sphere of radius 0.5 becomes a 1 m cube; a capsule of radius 0.4 and height 1.8
        // becomes 0.8 by 1.8 by 0.8.
        float half = shape.kind == ColliderShape::Kind::Capsule ? shape.height * 0.5f : r;
        Vector3 h{r, half, r};
        for (int i = 0; i < 8; ++i) {
          Vector3 corner{(i & 4) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 1) ? h.z : -h.z};
          points.push_back(t.transformPoint(c->center + corner));
        }
        addTriangles(points, kBoxTriangles);
        break;
      }
    }
  }
}

}  // namespace engine
