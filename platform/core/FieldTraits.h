/*
 * Converts component fields between scene JSON, text and live values, with one specialisation per
 * field type chosen at compile time. load() fills the field and returns an empty string, or an
 * error text; assign() sets it from a script's text and returns false when it cannot. Lists hand
 * their elements to the element type's traits. References finish later, through a callback left
 * with the FieldLoad context, so a field must stay at its address until then.
 */
#pragma once
// FieldTraits<T>: how a field of type T is read from scene data and shown to playtest scripts.
// Included by TypeRegistry.h; specialise it to support a new field type.

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/TextFormat.h"
#include "platform/core/Vector2.h"

namespace engine {

/// Defaults shared by the plain (non-list, non-reference) traits.
template <class T>
struct PlainFieldTraits {
  // These are static and found through inheritance, not virtual: a specialisation overrides one by
  // declaring the same name.
  static constexpr bool kIsList = false;
  static std::size_t length(const T&) { return 0; }
  static std::string elementText(const T&, std::size_t) { return ""; }
  static GameObject* object(const T&, std::optional<std::size_t>) { return nullptr; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static std::string kind() { return "bool"; }
  static std::string load(bool& v, const nlohmann::json& j, FieldLoad&) {
    // Strict on type: 1 or "true" in quotes is refused, and the field keeps its earlier value.
    if (!j.is_boolean()) return "expected a bool";
    v = j.get<bool>();
    return "";
  }
  static std::string text(bool v) { return v ? "true" : "false"; }
  static bool assign(bool& v, std::string_view t) {
    // Only the two exact lower-case words count; "True" or "1" returns false.
    if (t == "true") v = true;
    else if (t == "false") v = false;
    else return false;
    return true;
  }
};

template <>
struct FieldTraits<int32_t> : PlainFieldTraits<int32_t> {
  static std::string kind() { return "int"; }
  static std::string load(int32_t& v, const nlohmann::json& j, FieldLoad&) {
    // A number written as 3.0 is a float to the JSON library and is refused here.
    if (!j.is_number_integer()) return "expected an int";
    // Read as 64 bits so that the range test comes before the narrowing: 3000000000 gives "int out
    // of range" instead of wrapping to a negative number.
    auto n = j.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return "int out of range";
    v = static_cast<int32_t>(n);
    return "";
  }
  static std::string text(int32_t v) { return std::to_string(v); }
  static bool assign(int32_t& v, std::string_view t) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12abc" stops at the a and returns false. from_chars also
    // takes no leading space or plus sign.
    return ec == std::errc() && p == t.data() + t.size();
  }
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
  static std::string kind() { return "float"; }
  static std::string load(float& v, const nlohmann::json& j, FieldLoad&) {
    // Accepts integers too, so 3 in the scene loads as 3.0.
    if (!j.is_number()) return "expected a number";
    v = j.get<float>();
    return "";
  }
  static std::string text(float v) { return formatFloat(v); }
  static bool assign(float& v, std::string_view t) {
    auto f = parseFloat(t);
    if (f) v = *f;
    return f.has_value();
  }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static std::string kind() { return "string"; }
  static std::string load(std::string& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_string()) return "expected a string";
    v = j.get<std::string>();
    return "";
  }
  static std::string text(const std::string& v) { return v; }
  static bool assign(std::string& v, std::string_view t) {
    v = std::string(t);
    return true;
  }
};

template <>
struct FieldTraits<Vector3> : PlainFieldTraits<Vector3> {
  static std::string kind() { return "vector3"; }
  static std::string load(Vector3& v, const nlohmann::json& j, FieldLoad&) {
    // The size test has to come before the indexing, since reading past the end of a const JSON
    // array is undefined.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      return "expected [x, y, z]";
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return "";
  }
  static std::string text(const Vector3& v) {
    std::string out = "(";
    out += formatFloat(v.x);
    out += ", ";
    out += formatFloat(v.y);
    out += ", ";
    out += formatFloat(v.z);
    out += ")";
    return out;
  }
  // Vectors cannot be set from text; the value stays as it was.
  static bool assign(Vector3&, std::string_view) { return false; }
};

template <>
struct FieldTraits<Vector2> : PlainFieldTraits<Vector2> {
  static std::string kind() { return "vector2"; }
  static std::string load(Vector2& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return "expected [x, y]";
    v = {j[0].get<float>(), j[1].get<float>()};
    return "";
  }
  static std::string text(const Vector2& v) { return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ")"; }
  static bool assign(Vector2&, std::string_view) { return false; }
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static std::string kind() { return "color"; }
  static std::string load(Color& c, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return "expected [r, g, b] or [r, g, b, a]";
    for (const auto& e : j) {
      if (!e.is_number()) return "expected [r, g, b] or [r, g, b, a]";
    }
    // Alpha is 1 when left out: [1, 0.5, 0] loads as (1, 0.5, 0, 1). Channels are not clamped.
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return "";
  }
  static std::string text(const Color& c) {
    std::string out = "(";
    for (float channel : {c.r, c.g, c.b, c.a}) {
      // The opening bracket makes the size 1, so the first channel gets no comma before it.
      if (out.size() > 1) out += ", ";
      out += formatFloat(channel);
    }
    out += ")";
    return out;
  }
  static bool assign(Color&, std::string_view) { return false; }
};

template <>
struct FieldTraits<AssetRef> : PlainFieldTraits<AssetRef> {
  static std::string kind() { return "asset"; }
  static std::string load(AssetRef& a, const nlohmann::json& j, FieldLoad& ctx) {
    // Null is valid and means no asset, which is stored as an empty path.
    if (j.is_null()) {
      a.path.clear();
      return "";
    }
    if (!j.is_string()) return "expected an asset path";
    a.path = j.get<std::string>();
    // noteAsset may be unset, and an empty path is not reported. assign() has no context, so a
    // path set by a script is not noted.
    if (!a.path.empty() && ctx.noteAsset) ctx.noteAsset(a.path);
    return "";
  }
  static std::string text(const AssetRef& a) { return a.path; }
  static bool assign(AssetRef& a, std::string_view t) {
    a.path = std::string(t);
    return true;
  }
};

// A name's index in EnumNames is taken as the enumerator's value, so the enum must count up from 0
// in the same order as its names.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainFieldTraits<E> {
  static std::string kind() { return "enum"; }
  static std::string load(E& e, const nlohmann::json& j, FieldLoad&) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == j.get<std::string>()) {
          e = static_cast<E>(i);
          return "";
        }
      }
      return "unknown value \"" + j.get<std::string>() + "\"";
    }
    // With three names, 2 is accepted while 3 and -1 fall through to the error below.
    if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < static_cast<int64_t>(names.size())) {
      e = static_cast<E>(j.get<int>());
      return "";
    }
    return "expected one of the enum's names";
  }
  static std::string text(E e) {
    const auto& names = EnumNames<E>::names;
    auto i = static_cast<std::size_t>(e);
    // A value beyond the names prints as a number instead of indexing past the end.
    return i < names.size() ? std::string(names[i]) : std::to_string(i);
  }
  static bool assign(E& e, std::string_view t) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == t) {
        e = static_cast<E>(i);
        return true;
      }
    }
    return false;
  }
};

/// References: a string path from a scene root, or null.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kIsList = false;
  static std::string kind() {
    if constexpr (std::is_same_v<T, GameObject>) return "object";
    else return std::string(T::kTypeName);
  }
  static std::string load(Ref<T>& r, const nlohmann::json& j, FieldLoad& ctx) {
    r.setFieldName(ctx.field);
    // Cleared first, so the reference stays null if the path is bad or never resolved.
    r = nullptr;
    if (j.is_null()) return "";
    if (!j.is_string()) return "expected an object path or null";
    // The callback keeps this address, so the field must neither move nor be destroyed before it
    // runs.
    Ref<T>* target = &r;
    ctx.deferReference(j.get<std::string>(), [target](GameObject* o) -> std::string {
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = o;
        return "";
      } else {
        // The object passed in must not be null here; it is used without a test.
        T* c = o->getComponent<T>();
        if (!c) return "object has no " + std::string(T::kTypeName);
        *target = c;
        return "";
      }
    });
    return "";
  }
  static GameObject* objectOf(const Ref<T>& r) {
    if constexpr (std::is_same_v<T, GameObject>) return r.get();
    else return r ? &r.get()->gameObject() : nullptr;
  }
  static std::string text(const Ref<T>& r) {
    GameObject* o = objectOf(r);
    return o ? o->path() : "null";
  }
  static std::size_t length(const Ref<T>&) { return 0; }
  static std::string elementText(const Ref<T>&, std::size_t) { return ""; }
  static GameObject* object(const Ref<T>& r, std::optional<std::size_t>) { return objectOf(r); }
  static bool assign(Ref<T>&, std::string_view) { return false; }
};

template <>
struct FieldTraits<SceneEvent> : PlainFieldTraits<SceneEvent> {
  static std::string kind() { return "event"; }
  static std::string load(SceneEvent& e, const nlohmann::json& j, FieldLoad& ctx);
  static std::string text(const SceneEvent& e) { return std::to_string(e.bindings.size()) + " bindings"; }
  static bool assign(SceneEvent&, std::string_view) { return false; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  using Element = FieldTraits<T>;
  static constexpr bool kIsList = true;
  static std::string kind() { return "list of " + Element::kind(); }
  static std::string load(std::vector<T>& v, const nlohmann::json& j, FieldLoad& ctx) {
    if (!j.is_array()) return "expected a list";
    v.clear();
    // Sized once, before any element loads: growing the list later would move the elements and
    // leave the addresses held by deferred references dangling.
    v.resize(j.size());
    std::string base = ctx.field;
    std::string errors;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Gives an element its own name, such as "targets[2]", or "rows[1][0]" in a list of lists.
      ctx.field = base + "[" + std::to_string(i) + "]";
      // Needs a real T&, so a std::vector<bool>, whose elements are proxies, does not compile
      // here.
      std::string err = Element::load(v[i], j[i], ctx);
      // One bad element does not stop the rest. Errors join up as "[0]: expected an int; [2]: int
      // out of range", and a bad int stays 0.
      if (!err.empty()) errors += (errors.empty() ? "" : "; ") + ("[" + std::to_string(i) + "]: " + err);
    }
    // Restores the caller's name, which an enclosing list or a later message relies on.
    ctx.field = base;
    return errors;
  }
  // Shows only the count; elementText() gives the values.
  static std::string text(const std::vector<T>& v) { return std::to_string(v.size()); }
  static std::size_t length(const std::vector<T>& v) { return v.size(); }
  static std::string elementText(const std::vector<T>& v, std::size_t i) {
    return i < v.size() ? Element::text(v[i]) : "";
  }
  static GameObject* object(const std::vector<T>& v, std::optional<std::size_t> i) {
    // Without an index a list stands for no object, so a list of lists also gives null, as the
    // inner call gets no index.
    if (!i || *i >= v.size()) return nullptr;
    return Element::object(v[*i], std::nullopt);
  }
  static bool assign(std::vector<T>&, std::string_view) { return false; }
};

}  // namespace engine
