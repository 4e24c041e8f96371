#include "levelplay/RoadNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace convoy {
namespace {

float flatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Metres from a link's line within which a vehicle is on the road or beside it.
constexpr float kBesideTheRoad = 8.0f;

// What turning round where one stands is worth, in metres of road.
constexpr float kTurningBack = 400.0f;

engine::Vector3 flat(engine::Vector3 p) { return {p.x, 0.0f, p.z}; }

/// Where along the segment a to b the point p projects, 0 at a and 1 at b.
float along(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p) {
  float dx = b.x - a.x, dz = b.z - a.z;
  float len2 = dx * dx + dz * dz;
  // Not clamped, so callers can tell a point off either end: from x 0 to x 10, a point at x 15
  // gives 1.5. Two ends at one spot give 0 instead of a division by zero.
  return len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
}

}  // namespace

std::vector<engine::Vector3> RoadNode::plan(engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                            bool water, engine::Vector3 facing) {
  std::vector<RoadNode*> nodes;
  for (RoadNode* n : engine.findObjectsOfType<RoadNode>(true)) {
    if (n->water == water) nodes.push_back(n);
  }
  auto nearest = [&](engine::Vector3 p) {
    RoadNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (RoadNode* n : nodes) {
      float d = flatDistance(n->transform().position(), p);
      if (d < bestDistance) bestDistance = d, best = n;
    }
    return best;
  };
  RoadNode* start = nearest(from);
  RoadNode* goal = nearest(to);
  std::vector<engine::Vector3> way{flat(from)};
  if (!start || !goal) {
    way.push_back(flat(to));
    return way;
  }

  // Dijkstra over the links, by ground distance.
  std::map<RoadNode*, float> cost;
  std::map<RoadNode*, RoadNode*> previous;
  using Entry = std::pair<float, RoadNode*>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto seed = [&](RoadNode* n, float c) {
    auto it = cost.find(n);
    if (it != cost.end() && it->second <= c) return;
    cost[n] = c;
    open.push({c, n});
  };
  // On land the way starts on the road the vehicle is on or beside: the nearest link, along it
  // to either end. The nearest node alone lay across a block or a hill
  // from a vehicle put back on the road beside it, and the way drawn ran straight through them.
  bool onLink = false;
  RoadNode* underFoot = start;  // the node whose links leave where the vehicle stands
  if (!water) {
    float bestDistance = std::numeric_limits<float>::max();
    RoadNode *linkA = nullptr, *linkB = nullptr;
    engine::Vector3 meet;
    for (RoadNode* n : nodes) {
      for (const auto& link : n->links) {
        engine::GameObject* o = link.get();
        RoadNode* other = o ? o->getComponent<RoadNode>() : nullptr;
        if (!other || other->water) continue;
        engine::Vector3 a = flat(n->transform().position()), b = flat(o->transform().position());
        if (flatDistance(a, b) < 0.01f) continue;
        float t = std::clamp(along(a, b, from), 0.0f, 1.0f);
        engine::Vector3 p{a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t};
        float d = flatDistance(p, from);
        if (d < bestDistance) bestDistance = d, linkA = n, linkB = other, meet = p;
      }
    }
    // Off the roads (a parking apron, a field) the nearest link can lie behind the vehicle or
    // across a fence: the way then starts at the nearest node, as the vehicle leaves by its own way.
    if (linkA && linkB && bestDistance <= kBesideTheRoad) {
      // The way runs from the vehicle to the ends of its own link, not first across to the link's
      // line: beside the road, that step would point a vehicle's nose at the kerb.
      onLink = true;
      for (RoadNode* end : {linkA, linkB}) {
        engine::Vector3 e = flat(end->transform().position());
        float length = flatDistance(meet, e);
        float c = length;
        if (length > 0 && ((e.x - meet.x) * facing.x + (e.z - meet.z) * facing.z) / length < -0.3f) c += kTurningBack;
        seed(end, c);
        if (length < 1.0f) underFoot = end;  // standing on the node: its links leave from here
      }
    }
  }
  if (!onLink) seed(start, 0.0f);
  while (!open.empty()) {
    auto [c, n] = open.top();
    open.pop();
    if (n == goal) break;
    if (c > cost[n]) continue;
    for (const auto& link : n->links) {
      engine::GameObject* o = link.get();
      RoadNode* next = o ? o->getComponent<RoadNode>() : nullptr;
      if (!next || next->water != water) continue;
      engine::Vector3 step = o->transform().position() - n->transform().position();
      float length = std::hypot(step.x, step.z);
      float nc = c + length;
      if (n == underFoot && length > 0 && (step.x * facing.x + step.z * facing.z) / length < -0.3f) nc += kTurningBack;
      auto it = cost.find(next);
      if (it == cost.end() || nc < it->second) {
        cost[next] = nc;
        previous[next] = n;
        open.push({nc, next});
      }
    }
  }
  std::vector<engine::Vector3> nodesOnWay;
  if (cost.count(goal)) {
    // Back from the goal to the node the search started from (one with no previous node).
    for (RoadNode* n = goal; n;) {
      nodesOnWay.insert(nodesOnWay.begin(), flat(n->transform().position()));
      auto it = previous.find(n);
      n = it == previous.end() ? nullptr : it->second;
    }
  }
  // Nodes that would send the vehicle back: the start lies between the first two nodes already,
  // or the goal lies before the last node. (Met on a link, the way starts where it meets it.)
  if (!onLink && nodesOnWay.size() >= 2) {
    float t = along(nodesOnWay[0], nodesOnWay[1], from);
    if (t > 0.0f && t < 1.0f) nodesOnWay.erase(nodesOnWay.begin());
  }
  if (nodesOnWay.size() >= 2) {
    std::size_t k = nodesOnWay.size();
    float t = along(nodesOnWay[k - 2], nodesOnWay[k - 1], to);
    if (t > 0.0f && t < 1.0f) nodesOnWay.pop_back();
  }
  for (const engine::Vector3& p : nodesOnWay) {
    if (flatDistance(p, way.back()) > 1.0f) way.push_back(p);
  }
  if (flatDistance(way.back(), to) > 0.5f) way.push_back(flat(to));
  else way.back() = flat(to);
  return way;
}

std::optional<RoadNode::Place> RoadNode::nearestRoad(engine::Engine& engine, engine::Vector3 at,
                                                      engine::Vector3 facing) {
  std::optional<Place> best;
  for (RoadNode* n : engine.findObjectsOfType<RoadNode>(true)) {
    if (n->water) continue;
    engine::Vector3 a = flat(n->transform().position());
    for (const auto& link : n->links) {
      engine::GameObject* o = link.get();
      RoadNode* other = o ? o->getComponent<RoadNode>() : nullptr;
      if (!other || other->water) continue;
      engine::Vector3 b = flat(o->transform().position());
      float length = flatDistance(a, b);
      if (length < 0.01f) continue;
      float t = std::clamp(along(a, b, at), 0.0f, 1.0f);
      engine::Vector3 p{a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t};
      float d = flatDistance(p, at);
      if (best && d >= best->distance) continue;
      engine::Vector3 dir{(b.x - a.x) / length, 0.0f, (b.z - a.z) / length};
      bool reversed = dir.x * facing.x + dir.z * facing.z < 0.0f;
      best = Place{p, reversed ? engine::Vector3{-dir.x, 0.0f, -dir.z} : dir, reversed ? b : a, reversed ? a : b, d};
    }
  }
  return best;
}

}  // namespace convoy
