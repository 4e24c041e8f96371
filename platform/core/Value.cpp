/*
 * Fits values to the argument kind an operation declares. coerce() takes a value that already has
 * a type, parseValue() takes text, and both give an empty optional when the input does not fit;
 * valueText() goes the other way, to text.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>

#include "platform/core/TextFormat.h"

namespace engine {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
  }
  return "?";
}

std::optional<Value> coerce(const Value& value, ArgKind kind) {
  switch (kind) {
    // An operation without an argument accepts whatever is passed and drops it.
    case ArgKind::None: return Value{};
    case ArgKind::Int:
      if (auto* i = std::get_if<int32_t>(&value)) return Value{*i};
      return std::nullopt;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&value)) return Value{*f};
      // The one conversion between kinds: 3 becomes 3.0, and ints beyond 2^24 may be rounded. A
      // float is never cut down to an int.
      if (auto* i = std::get_if<int32_t>(&value)) return Value{static_cast<float>(*i)};
      return std::nullopt;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&value)) return Value{*b};
      return std::nullopt;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&value)) return Value{*s};
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Value> parseValue(std::string_view text, ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return Value{};
    case ArgKind::Int: {
      int32_t v = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // "12a" leaves p before the end, and a number too large for 32 bits sets ec. Leading spaces
      // and a plus sign are refused too.
      if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
      return Value{v};
    }
    case ArgKind::Float: {
      auto f = parseFloat(text);
      if (!f) return std::nullopt;
      return Value{*f};
    }
    case ArgKind::Bool:
      if (text == "true" || text == "1") return Value{true};
      if (text == "false" || text == "0") return Value{false};
      return std::nullopt;
    case ArgKind::String: return Value{std::string(text)};
  }
  return std::nullopt;
}

std::string valueText(const Value& value) {
  struct Visitor {
    // No value prints the same as an empty string.
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return formatFloat(f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
