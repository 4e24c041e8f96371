#pragma once
// Short-lived effects: fire, smoke, sparks, dust, splashes and flashes of light, asked for by
// the game where something happens (`engine.effects().emit(...)`). An effect is kept as one
// burst (where, which way, when, a seed) and every particle of it is worked out from those and
// the game's time when it is drawn, so that nothing is stepped headless, a paused game's effects
// stand still, and each burst ends by itself a few seconds after it began. A scene load clears
// them all: nothing of a level hangs in the air of the next.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace engine {

class Time;

enum class EffectKind : uint8_t {
  Explosion,    ///< A fireball, smoke rising from it, flying debris and a flash (a crash, a bomb).
  Burning,      ///< Flames and smoke of a wreck, about two seconds of them.
  MuzzleFlash,  ///< A gun's flash of light and flame along `direction`.
  Sparks,       ///< A round striking metal or stone, thrown back along `direction` (the normal).
  Dust,         ///< A round striking earth, a puff thrown back along `direction`.
  WheelDust,    ///< A puff behind a wheel on earth or grass.
  Exhaust,      ///< A puff of grey exhaust leaving along `direction`.
  Downwash,     ///< Dust blown out along the ground under a rotor; `scale` is how hard.
  Splash,       ///< Something falling into water: a column of spray and a ring of foam.
  Wake,         ///< Foam left on the water behind a ship; `direction` is across its way.
  RainSplash,   ///< One drop landing on the ground.
};

/// One particle as it stands at a moment, for the renderer.
struct EffectParticle {
  Vector3 position;
  float size = 0.1f;  ///< Half its width (m).
  Color color;        ///< Alpha is how much of it shows.
  Vector3 along;      ///< Nonzero: drawn as a streak this long each way (m), as a spark flies.
  bool additive = false;  ///< Light (fire, sparks, flashes): adds to the picture behind.
  bool flat = false;      ///< Lies flat on the ground or the water instead of facing the eye.
};

class Effects {
 public:
  /// At most this many bursts at once; the oldest goes first.
  static constexpr std::size_t kMostBursts = 400;

  explicit Effects(const Time& time) : time_(time) {}

  /// Starts `kind` at `at` now (game time). `direction` need not be of unit length.
  void emit(EffectKind kind, const Vector3& at, const Vector3& direction = {0, 1, 0}, float scale = 1.0f);
  /// Ends every effect at once.
  void clear() { bursts_.clear(); }
  /// Bursts that have not ended by game time `now`.
  std::size_t live(double now) const;
  /// Bursts kept (the ended ones go at the next emit() or particles()).
  std::size_t kept() const { return bursts_.size(); }

  /// Every particle showing at game time `now` into `out` (cleared), with `density` (0 to 1) of
  /// each burst's particles; `ambient` false leaves out what goes on all the time (wheel dust,
  /// exhaust, downwash, the wake, rain): the cheapest picture keeps only what answers an event.
  void particles(double now, float density, bool ambient, std::vector<EffectParticle>& out);

  /// How long a burst of `kind` lasts, from its start to its last particle's end (s).
  static float duration(EffectKind kind);
  /// Goes on all the time rather than answering an event.
  static bool ambient(EffectKind kind);
  /// A number from 0 to 1 of its own for every four numbers: the particles' chance.
  static float chance(uint32_t seed, uint32_t layer, uint32_t index, uint32_t use);

 private:
  struct Burst {
    EffectKind kind;
    Vector3 at, direction;
    float scale;
    double start;
    uint32_t seed;
  };
  void drop(double now);

  const Time& time_;
  std::vector<Burst> bursts_;
  uint32_t nextSeed_ = 1;
};

}  // namespace engine
