#pragma once
// RotationTween: turns an object's local Euler angles to (or from) given values over a duration.
// Only the named components change; the others stay as they are. Each component turns the short way
// round, so 350 to 10 degrees passes through 0. Game time drives it (it stands still in a pause).
//
// Overlapping tweens on one object: per Euler component the newest tween wins. Starting a tween takes
// the components it names away from the tweens still running on that object, which carry on with the
// rest (and end when they have none left); the new tween starts from the angle where the object is
// at that moment. So pressing and releasing a control within the duration turns it back from
// wherever the first tween had got to.
//
//   RotationTween::rotateTo(button, {.x = 45.0f}, 1.0f);
//   RotationTween::rotateFrom(button, {.z = 90.0f}, 1.0f);  // jump to 90 and turn back

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Easing.h"

namespace engine {

/// Target angles of a rotation tween in degrees; components left empty are not touched.
struct EulerAngles {
  std::optional<float> x = std::nullopt;
  std::optional<float> y = std::nullopt;
  std::optional<float> z = std::nullopt;
};

class RotationTween : public Component {
  CONVOY_COMPONENT(RotationTween)
  static void describe(TypeBuilder<RotationTween>&) {}

  static constexpr Ease kDefaultEase = Ease::InOutSine;

  /// Turns `object` from where it is to `angles` over `seconds`.
  static void rotateTo(GameObject& object, const EulerAngles& angles, float seconds, Ease curve = kDefaultEase);
  /// Puts `object` at `angles` at once and turns it back to where it was over `seconds`.
  static void rotateFrom(GameObject& object, const EulerAngles& angles, float seconds, Ease curve = kDefaultEase);

  /// Some tween is still turning the object.
  bool running() const { return !tweens_.empty(); }

  void update() override;

 private:
  struct Track {
    float from = 0.0f;  // degrees
    float to = 0.0f;    // degrees, possibly outside [0, 360) to take the short way
  };
  struct Tween {
    std::array<std::optional<Track>, 3> tracks;  // x, y, z
    float elapsed = 0.0f;
    float duration = 0.0f;
    Ease curve = kDefaultEase;
  };

  static RotationTween& on(GameObject& object);
  void begin(const EulerAngles& angles, float seconds, Ease curve, bool from);
  void apply();

  std::vector<Tween> tweens_;  // oldest first
};

}  // namespace engine
