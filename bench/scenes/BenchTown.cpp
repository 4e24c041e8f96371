/*
 * Fills its own game object with a made-up town of houses, trees and lamp posts around a
 * rectangular loop road, when it awakes. Houses and trees draw their places, sizes and colours
 * from one random stream, so the same settings give the same town, while adding a house or one
 * more draw shifts everything drawn after it. Posts use no random numbers.
 */
#include "bench/scenes/BenchTown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

// Shifts each channel on its own, so the hue varies as well as the brightness: 0.2 with a spread
// of 0.08 lands between 0.12 and 0.28. The braced list fixes the order of the draws as red, green,
// blue.
Material paint(Random& r, Color base, float spread) {
  auto vary = [&](float v) { return std::clamp(v + r.range(-spread, spread), 0.0f, 1.0f); };
  return {"", {vary(base.r), vary(base.g), vary(base.b), 1}, {}, false};
}

/// A point beside the loop road: outside it or inside it, never on it.
Vector3 besideRoad(Random& r, float halfLength, float halfWidth) {
  // Draws again until a point is clear of the road, so the number of draws differs from call to
  // call. The half sizes must leave ground outside the bands below, as nothing else ends the loop.
  for (;;) {
    float x = r.range(-halfWidth * 1.8f, halfWidth * 1.8f), z = r.range(-halfLength * 1.4f, halfLength * 1.4f);
    // Each band reaches 10 to either side of a road line and 10 past its ends, which covers the
    // corners. With a half width of 50, x 45 is rejected beside the road and x 0 is not.
    bool nearX = std::abs(std::abs(x) - halfWidth) < 10.0f && std::abs(z) < halfLength + 10.0f;
    bool nearZ = std::abs(std::abs(z) - halfLength) < 10.0f && std::abs(x) < halfWidth + 10.0f;
    if (!nearX && !nearZ) return {x, 0, z};
  }
}

}  // namespace

void BenchTown::awake() {
  Random r(static_cast<uint32_t>(seed));
  GameObject& town = gameObject();
  for (int i = 0; i < houses; ++i) {
    Vector3 at = besideRoad(r, halfLength, halfWidth);
    float w = r.range(5.0f, 10.0f), d = r.range(5.0f, 9.0f), h = r.range(3.0f, 9.0f);
    GameObject& house = town.createChild("House" + std::to_string(i));
    house.transform().setLocalPosition(at);
    house.transform().setLocalEulerAngles({0, static_cast<float>(r.range(0, 4) * 90), 0});
    auto& mr = house.addComponent<MeshRenderer>();
    mr.materials = {paint(r, {0.72f, 0.66f, 0.55f, 1}, 0.12f), paint(r, {0.55f, 0.25f, 0.2f, 1}, 0.08f)};
    // The ramps sit on top of the box. For d = 8 each is 4.2 deep and centred 2 from the middle,
    // so they overlap by 0.2 at the ridge and overhang the walls by 0.1.
    mr.parts = {{MeshShape::Box, {0, h * 0.5f, 0}, {}, {w, h, d}, 0},
                // A gable: two ramps rising to the ridge in the middle.
                {MeshShape::Wedge, {0, h + 0.9f, -d * 0.25f}, {}, {w + 0.4f, 1.8f, d * 0.5f + 0.2f}, 1},
                {MeshShape::Wedge, {0, h + 0.9f, d * 0.25f}, {0, 180, 0}, {w + 0.4f, 1.8f, d * 0.5f + 0.2f}, 1}};
  }
  for (int i = 0; i < trees; ++i) {
    Vector3 at = besideRoad(r, halfLength, halfWidth);
    float s = r.range(0.7f, 1.4f);
    GameObject& tree = town.createChild("Tree" + std::to_string(i));
    tree.transform().setLocalPosition(at);
    tree.transform().setLocalScale({s, s, s});
    auto& mr = tree.addComponent<MeshRenderer>();
    mr.materials = {paint(r, {0.40f, 0.28f, 0.16f, 1}, 0.05f), paint(r, {0.22f, 0.45f, 0.18f, 1}, 0.08f)};
    mr.parts = {{MeshShape::Cylinder, {0, 1.2f, 0}, {}, {0.4f, 2.4f, 0.4f}, 0},
                {MeshShape::Sphere, {0, 3.3f, 0}, {}, {2.6f, 2.8f, 2.6f}, 1}};
  }
  for (int i = 0; i < posts; ++i) {
    // Along the inner edge of the road, evenly round the loop.
    float t = static_cast<float>(i) / static_cast<float>(std::max(posts, 1));
    // The distance s runs along the four sides in turn, and the failed conditions below subtract
    // the sides already passed, so their order matters. With half width 50 and half length 100, s
    // = 350 becomes 250, then 50, and the post stands at x 0, z 94.
    float perimeter = 4 * (halfLength + halfWidth), s = t * perimeter;
    Vector3 at;
    float inner = 6.0f;
    if (s < 2 * halfWidth) at = {-halfWidth + s, 0, -halfLength + inner};
    else if ((s -= 2 * halfWidth) < 2 * halfLength) at = {halfWidth - inner, 0, -halfLength + s};
    else if ((s -= 2 * halfLength) < 2 * halfWidth) at = {halfWidth - s, 0, halfLength - inner};
    else at = {-halfWidth + inner, 0, halfLength - (s - 2 * halfWidth)};
    GameObject& post = town.createChild("Post" + std::to_string(i));
    post.transform().setLocalPosition(at);
    auto& mr = post.addComponent<MeshRenderer>();
    mr.materials = {{"", {0.3f, 0.3f, 0.32f, 1}, {}, false}, {"", {1.0f, 0.92f, 0.6f, 1}, {}, true}};
    mr.parts = {{MeshShape::Cylinder, {0, 2.5f, 0}, {}, {0.18f, 5, 0.18f}, 0},
                {MeshShape::Box, {0, 5.1f, 0}, {}, {0.5f, 0.25f, 0.5f}, 1}};
  }
}

}  // namespace engine
