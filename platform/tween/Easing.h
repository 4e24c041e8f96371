#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress 0..1 out.

#include <array>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace engine {

enum class Ease {
  Linear,     ///< Even speed.
  InOutSine,  ///< Starts and ends gently (the default).
  OutCubic,   ///< Starts fast, settles gently.
};

template <>
struct EnumNames<Ease> {
  static constexpr std::array<std::string_view, 3> names{"Linear", "InOutSine", "OutCubic"};
};

/// The eased progress for `t` (clamped to [0, 1]); 0 gives 0 and 1 gives 1 exactly.
float ease(Ease curve, float t);

}  // namespace engine
