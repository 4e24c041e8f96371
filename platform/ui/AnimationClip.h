#pragma once
// A small property animation: named tracks that move one property of an object (the animated
// object itself, or a descendant by relative path) through keyframes, linearly. In scene data:
//   {"name": "Open", "loop": false, "tracks": [
//     {"path": "Panel", "property": "scale", "keys": [[0, 0.2, 0.2, 1], [0.25, 1, 1, 1]]}]}
// Each key is [time, value...] with as many values as the property has: position, scale and
// rotation (local Euler angles) take 3; anchoredPosition and sizeDelta (of a UiRect) take 2;
// color (of an Image, else a Text) takes 4; alpha, fillAmount and active take 1. `active` steps
// rather than blends (above 0.5 is active). The clip lasts until its last key unless `length` says.

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace engine {

class GameObject;

enum class AnimatedProperty { Position, Scale, Rotation, AnchoredPosition, SizeDelta, Color, Alpha, FillAmount, Active };
template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::array<std::string_view, 9> names{"position", "scale",  "rotation", "anchoredPosition",
                                                         "sizeDelta", "color", "alpha",    "fillAmount",
                                                         "active"};
};

struct AnimationTrack {
  std::string path;  ///< Relative to the animated object; empty for the object itself.
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<std::vector<float>> keys;  ///< [time, values...], times ascending.
  bool operator==(const AnimationTrack&) const = default;

  /// The values of the track at `time` (held before the first key and after the last).
  std::vector<float> valueAt(float time) const;
  /// The same into `out` (room for `room` values), without taking memory: every wheel of the
  /// traffic samples its clip every frame. Returns how many values the keys hold.
  std::size_t valuesAt(float time, float* out, std::size_t room) const;
  static std::size_t valueCount(AnimatedProperty p);
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  float length = 0.0f;  ///< Seconds; the time of the last key when not given.
  std::vector<AnimationTrack> tracks;
  bool operator==(const AnimationClip&) const = default;

  /// Sets every animated property of `root`'s objects to its value at `time`.
  void sample(GameObject& root, float time) const;
};

template <>
struct FieldTraits<AnimationClip> : PlainFieldTraits<AnimationClip> {
  static std::string kind() { return "animation clip"; }
  static std::string load(AnimationClip& clip, const nlohmann::json& j, FieldLoad& ctx);
  static std::string text(const AnimationClip& clip) { return clip.name; }
  static bool assign(AnimationClip&, std::string_view) { return false; }
};

}  // namespace engine
