/*
 * Turns a short list of bursts into drawable particles by formula alone. A kind picks a constant
 * table of layers, and emit() stores only place, way, scale, start time and seed. particles() then
 * derives position, size and colour from the burst's age, drawing its randomness from chance(), so
 * the same seed and time give the same picture and no particle state is kept between calls. emit()
 * and particles() both clear out ended bursts through drop(), which relies on duration() as worked
 * out from the same tables.
 */
#include "platform/render/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/core/Time.h"

namespace engine {
namespace {

/// How a layer's particles leave the burst's point.
enum class Throw : uint8_t {
  Cone,      ///< Around `direction`, wider the larger `cone` (1: about a hemisphere).
  Sphere,    ///< Every way.
  Ring,      ///< Outward along the ground, all round.
  Sideways,  ///< Along `direction` or against it.
};

/// One layer of an effect: particles alike but for their own chance of speed, way and life.
struct Layer {
  // Particles at full density; particles() thins counts above 1 but keeps at least one.
  int count;
  float lifeMin, lifeMax;  // s
  float spawn;             // particles start spread over this long (s)
  float speedMin, speedMax;
  Throw way;
  float cone;
  float spread;   // they start this far from the point at most (m)
  // Not multiplied by the burst's scale, unlike speed, spread and size.
  float gravity;  // up (m/s^2): smoke and flame rise, sparks fall
  float drag;     // per second
  float size0, size1;
  Color c0, c1;
  bool additive = false;
  bool flat = false;
  float streak = 0.0f;  // a spark's streak: this many seconds of its speed each way
};

constexpr float kG = -9.8f;

// clang-format off
constexpr Layer kExplosion[] = {
  {1, 0.35f, 0.35f, 0, 0, 0, Throw::Sphere, 0, 0, 0, 0, 5.0f, 9.0f, {1, 0.85f, 0.55f, 1}, {1, 0.45f, 0.15f, 0}, true},
  {18, 0.7f, 1.2f, 0.15f, 2, 8, Throw::Sphere, 0, 0.8f, 3, 3, 1.3f, 3.0f, {1, 0.8f, 0.35f, 1}, {0.8f, 0.2f, 0.05f, 0}, true},
  {14, 3.0f, 4.0f, 0.5f, 1, 3.5f, Throw::Cone, 0.6f, 1.0f, 1.5f, 1.2f, 1.4f, 5.0f, {0.12f, 0.1f, 0.09f, 0.9f}, {0.36f, 0.35f, 0.34f, 0}},
  {18, 0.6f, 1.4f, 0, 8, 16, Throw::Cone, 1.0f, 0.3f, kG, 0.3f, 0.07f, 0.035f, {1, 0.75f, 0.3f, 1}, {1, 0.3f, 0.05f, 0}, true, false, 0.03f},
};
constexpr Layer kBurning[] = {
  {8, 0.5f, 0.8f, 1.6f, 0.5f, 1.5f, Throw::Cone, 0.3f, 0.7f, 4, 1, 0.55f, 0.2f, {1, 0.7f, 0.25f, 0.9f}, {0.9f, 0.2f, 0.05f, 0}, true},
  {5, 2.5f, 3.2f, 1.6f, 1, 2, Throw::Cone, 0.25f, 0.5f, 1.2f, 0.6f, 0.6f, 2.8f, {0.1f, 0.1f, 0.1f, 0.7f}, {0.3f, 0.3f, 0.3f, 0}},
};
constexpr Layer kMuzzleFlash[] = {
  {1, 0.06f, 0.06f, 0, 0, 0, Throw::Sphere, 0, 0, 0, 0, 0.3f, 0.4f, {1, 0.8f, 0.45f, 0.7f}, {1, 0.6f, 0.3f, 0}, true},
  {3, 0.05f, 0.07f, 0, 6, 10, Throw::Cone, 0.1f, 0, 0, 0, 0.12f, 0.05f, {1, 0.9f, 0.6f, 1}, {1, 0.6f, 0.2f, 0}, true, false, 0.012f},
  {2, 0.5f, 0.8f, 0, 0.5f, 1, Throw::Cone, 0.4f, 0, 0.5f, 2, 0.05f, 0.25f, {0.6f, 0.6f, 0.6f, 0.35f}, {0.7f, 0.7f, 0.7f, 0}},
};
constexpr Layer kSparks[] = {
  {8, 0.2f, 0.45f, 0, 3, 7, Throw::Cone, 0.6f, 0, kG, 1, 0.025f, 0.015f, {1, 0.85f, 0.5f, 1}, {1, 0.4f, 0.1f, 0}, true, false, 0.02f},
  {1, 0.06f, 0.06f, 0, 0, 0, Throw::Sphere, 0, 0, 0, 0, 0.18f, 0.25f, {1, 0.8f, 0.5f, 0.8f}, {1, 0.6f, 0.3f, 0}, true},
  {2, 0.4f, 0.6f, 0, 0.5f, 1.2f, Throw::Cone, 0.5f, 0, 0, 2, 0.08f, 0.3f, {0.55f, 0.52f, 0.48f, 0.5f}, {0.6f, 0.58f, 0.55f, 0}},
};
// The second layer has a drag of 0, so it takes the drag-free branch in particles().
constexpr Layer kDust[] = {
  {6, 0.5f, 0.9f, 0, 1, 3, Throw::Cone, 0.5f, 0, -3, 2.5f, 0.08f, 0.35f, {0.5f, 0.42f, 0.3f, 0.7f}, {0.55f, 0.48f, 0.38f, 0}},
  {5, 0.3f, 0.5f, 0, 2, 4.5f, Throw::Cone, 0.4f, 0, kG, 0, 0.03f, 0.03f, {0.25f, 0.2f, 0.15f, 1}, {0.25f, 0.2f, 0.15f, 0}},
};
constexpr Layer kWheelDust[] = {
  {2, 1.0f, 1.6f, 0, 0.4f, 1.2f, Throw::Cone, 0.9f, 0.2f, 0.3f, 1.5f, 0.25f, 1.1f, {0.58f, 0.5f, 0.38f, 0.45f}, {0.62f, 0.56f, 0.46f, 0}},
};
constexpr Layer kExhaust[] = {
  {1, 0.8f, 1.2f, 0, 1, 1.5f, Throw::Cone, 0.2f, 0, 0.6f, 1.5f, 0.1f, 0.6f, {0.22f, 0.22f, 0.22f, 0.45f}, {0.5f, 0.5f, 0.5f, 0}},
};
constexpr Layer kDownwash[] = {
  {6, 0.9f, 1.3f, 0, 6, 10, Throw::Ring, 0, 2.5f, 0.6f, 1.5f, 0.4f, 1.6f, {0.8f, 0.76f, 0.68f, 0.4f}, {0.82f, 0.78f, 0.7f, 0}},
};
constexpr Layer kSplash[] = {
  {18, 0.6f, 1.2f, 0, 3, 7, Throw::Cone, 0.35f, 0.8f, kG, 0.6f, 0.15f, 0.4f, {0.85f, 0.9f, 0.95f, 0.8f}, {0.9f, 0.93f, 0.97f, 0}},
  {1, 2.0f, 2.0f, 0, 0, 0, Throw::Sphere, 0, 0, 0, 0, 1.0f, 4.0f, {0.9f, 0.95f, 1, 0.6f}, {0.9f, 0.95f, 1, 0}, false, true},
  {8, 0.8f, 1.2f, 0, 2, 4, Throw::Ring, 0, 0.8f, 0, 1.5f, 0.3f, 0.9f, {0.85f, 0.9f, 0.95f, 0.5f}, {0.9f, 0.93f, 0.97f, 0}},
};
constexpr Layer kWake[] = {
  {2, 2.0f, 2.8f, 0, 0.6f, 1.6f, Throw::Sideways, 0, 0.3f, 0, 0.5f, 0.45f, 1.3f, {0.92f, 0.95f, 0.97f, 0.55f}, {0.9f, 0.94f, 0.97f, 0}, false, true},
};
constexpr Layer kRainSplash[] = {
  {1, 0.25f, 0.25f, 0, 0, 0, Throw::Sphere, 0, 0, 0, 0, 0.03f, 0.12f, {0.85f, 0.88f, 0.92f, 0.6f}, {0.85f, 0.88f, 0.92f, 0}, false, true},
  {2, 0.2f, 0.3f, 0, 0.6f, 1.2f, Throw::Cone, 0.6f, 0, kG, 0, 0.012f, 0.012f, {0.85f, 0.88f, 0.92f, 0.6f}, {0.85f, 0.88f, 0.92f, 0}, false, false, 0.03f},
};
// clang-format on

std::span<const Layer> layersOf(EffectKind kind) {
  // The spans point into constant tables that live as long as the program. A value outside the
  // enum gives an empty span, hence no particles and a duration of 0.
  switch (kind) {
    case EffectKind::Explosion: return kExplosion;
    case EffectKind::Burning: return kBurning;
    case EffectKind::MuzzleFlash: return kMuzzleFlash;
    case EffectKind::Sparks: return kSparks;
    case EffectKind::Dust: return kDust;
    case EffectKind::WheelDust: return kWheelDust;
    case EffectKind::Exhaust: return kExhaust;
    case EffectKind::Downwash: return kDownwash;
    case EffectKind::Splash: return kSplash;
    case EffectKind::Wake: return kWake;
    case EffectKind::RainSplash: return kRainSplash;
  }
  return {};
}

}  // namespace

// A stateless hash, so a particle gets the same draw in each frame. `use` separates the draws of
// one particle: 0 delay, 1 and 2 way, 3 life, 4 side, 5 offset, 6 speed. Reusing a number would
// tie two properties together.
float Effects::chance(uint32_t seed, uint32_t layer, uint32_t index, uint32_t use) {
  uint32_t h = seed * 0x9E3779B1u ^ (layer * 0x85EBCA77u + index * 0xC2B2AE3Du + use * 0x27D4EB2Fu);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 / 16777216.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

namespace {

float mixf(float a, float b, float t) { return a + (b - a) * t; }

/// A way of its own on the unit sphere.
Vector3 anyWay(uint32_t seed, uint32_t layer, uint32_t i) {
  // An even height and an even angle spread the points evenly over the sphere; two even angles
  // would crowd them at the poles. A height of 0.6 gives a circle of radius 0.8.
  float z = Effects::chance(seed, layer, i, 1) * 2.0f - 1.0f;
  float a = Effects::chance(seed, layer, i, 2) * 6.2831853f;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

}  // namespace

// An upper bound from the latest start plus the longest life. Burning gives max(1.6 + 0.8, 1.6 +
// 3.2) = 4.8 s.
float Effects::duration(EffectKind kind) {
  float longest = 0.0f;
  for (const Layer& l : layersOf(kind)) longest = std::max(longest, l.spawn + l.lifeMax);
  return longest;
}

bool Effects::ambient(EffectKind kind) {
  switch (kind) {
    case EffectKind::WheelDust:
    case EffectKind::Exhaust:
    case EffectKind::Downwash:
    case EffectKind::Wake:
    case EffectKind::RainSplash: return true;
    default: return false;
  }
}

void Effects::emit(EffectKind kind, const Vector3& at, const Vector3& direction, float scale) {
  double now = time_.time();
  // Ended bursts go first, so that they don't push out a running one at the limit.
  drop(now);
  // Bursts are appended in order and drop() keeps that order, so the front is the oldest. One
  // removal is enough because one is added per call.
  if (bursts_.size() >= kMostBursts) bursts_.erase(bursts_.begin());
  float length = direction.length();
  // A direction of almost no length becomes straight up, which avoids dividing by zero.
  Vector3 way = length > 1e-6f ? direction / length : Vector3{0, 1, 0};
  bursts_.push_back({kind, at, way, std::clamp(scale, 0.05f, 20.0f), now, nextSeed_++});
}

void Effects::drop(double now) {
  // The second test handles a clock that went back. With a start of 10 s, a burst is removed at
  // 8.5 s but kept at 9.5 s, where it stays hidden until 10 s.
  std::erase_if(bursts_, [now](const Burst& b) { return now - b.start > duration(b.kind) || now < b.start - 1.0; });
}

std::size_t Effects::live(double now) const {
  return static_cast<std::size_t>(std::count_if(bursts_.begin(), bursts_.end(), [now](const Burst& b) {
    return now - b.start <= duration(b.kind) && now >= b.start;
  }));
}

void Effects::particles(double now, float density, bool ambient, std::vector<EffectParticle>& out) {
  out.clear();
  drop(now);
  density = std::clamp(density, 0.0f, 1.0f);
  for (const Burst& b : bursts_) {
    if (!ambient && Effects::ambient(b.kind)) continue;
    // Subtracted as doubles before narrowing: at 100000 s a float moves in steps of about 0.008 s,
    // which would make the motion jerk.
    float age = static_cast<float>(now - b.start);
    if (age < 0.0f) continue;
    std::span<const Layer> layers = layersOf(b.kind);
    for (uint32_t li = 0; li < layers.size(); ++li) {
      const Layer& l = layers[li];
      // At density 0.5 a count of 18 becomes 9; at 0.2 a count of 2 rounds to 0 and is raised to
      // 1. Thinning cuts the highest indices, so the remaining particles look the same.
      int count = l.count <= 1 ? l.count : std::max(1, static_cast<int>(std::lround(static_cast<float>(l.count) * density)));
      for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        float t = age - l.spawn * chance(b.seed, li, i, 0);
        float life = mixf(l.lifeMin, l.lifeMax, chance(b.seed, li, i, 3));
        // Also keeps a life of zero from reaching the division below.
        if (t < 0.0f || t >= life) continue;
        float x = t / life;

        Vector3 way;
        Vector3 start = b.at;
        Vector3 random = anyWay(b.seed, li, i);
        switch (l.way) {
          // With a cone below 1 the tilt is at most asin(cone), about 37 degrees for 0.6.
          case Throw::Cone: way = (b.direction + random * l.cone).normalized(); break;
          case Throw::Sphere: way = random; break;
          case Throw::Ring: way = Vector3{random.x, 0.0f, random.z}.normalized(); break;
          case Throw::Sideways: way = chance(b.seed, li, i, 4) < 0.5f ? b.direction : -b.direction; break;
        }
        // The sum in a cone of 1 can cancel out, and a ring's way vanishes when the random one is
        // vertical.
        if (way.lengthSquared() < 1e-8f) way = b.direction;
        float offset = l.spread * b.scale * chance(b.seed, li, i, 5);
        // A ring starts along its own way, so it stays level; the others start anywhere around the
        // point.
        start += (l.way == Throw::Ring ? way : random) * offset;
        float speed = mixf(l.speedMin, l.speedMax, chance(b.seed, li, i, 6)) * b.scale;

        // Ballistic with a drag in proportion to the speed: x(t) = v f + a (t - f) / k, f = (1 - e^-kt) / k.
        Vector3 v = way * speed;
        Vector3 a{0.0f, l.gravity, 0.0f};
        float k = l.drag;
        // Drag limits the travel to v / k: 6 m/s with a drag of 3 covers at most 2 m. Near zero
        // drag the formulas would divide by almost nothing, so their limits t and t² / 2 are used.
        float f = k > 1e-4f ? (1.0f - std::exp(-k * t)) / k : t;
        float g = k > 1e-4f ? (t - f) / k : 0.5f * t * t;
        EffectParticle p;
        p.position = start + v * f + a * g;
        // The root makes growth quick at first: from 5 to 9, a quarter of the life already gives
        // 7.
        p.size = mixf(l.size0, l.size1, std::sqrt(x)) * b.scale;
        // Non-additive layers fade in over the first 8% of life so they don't pop up; additive
        // ones start at full strength.
        float fadeIn = std::min(1.0f, x / 0.08f);
        p.color = {mixf(l.c0.r, l.c1.r, x), mixf(l.c0.g, l.c1.g, x), mixf(l.c0.b, l.c1.b, x),
                   mixf(l.c0.a, l.c1.a, x) * (l.additive ? 1.0f : fadeIn)};
        p.additive = l.additive;
        p.flat = l.flat;
        if (l.streak > 0.0f) {
          // The velocity now, as the derivative of the position formula above, so a streak follows
          // the curved path.
          float keep = k > 1e-4f ? std::exp(-k * t) : 1.0f;
          p.along = (v * keep + a * f) * l.streak;
        }
        out.push_back(p);
      }
    }
  }
}

}  // namespace engine
