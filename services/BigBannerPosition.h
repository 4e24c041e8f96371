#pragma once
// Where the big banner goes: near the left or the right edge of the screen.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace convoy {

enum class BigBannerPosition : int32_t { Left = 0, Right = 1 };

}  // namespace convoy

namespace engine {
template <>
struct EnumNames<convoy::BigBannerPosition> {
  static constexpr std::array<std::string_view, 2> names = {"Left", "Right"};
};
}  // namespace engine
