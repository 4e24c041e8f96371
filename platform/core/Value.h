#pragma once
// The argument of an operation bound by name: none, or one int, float, bool or string.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class ArgKind { None, Int, Float, Bool, String };

using Value = std::variant<std::monostate, int32_t, float, bool, std::string>;

const char* argKindName(ArgKind kind);
/// Converts a value to the kind an operation takes; ints widen to floats. Empty on a mismatch.
std::optional<Value> coerce(const Value& value, ArgKind kind);
/// Parses script text ("12", "0.5", "true", a string) as a value of `kind`.
std::optional<Value> parseValue(std::string_view text, ArgKind kind);
std::string valueText(const Value& value);

}  // namespace engine
