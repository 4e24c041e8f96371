#pragma once
// A boolean parameter of an Animator and the clips it plays: `whenTrue` when it turns true,
// `whenFalse` when it turns false (either may be empty). In scene data:
// {"name": "Show", "value": false, "whenTrue": "Open", "whenFalse": "Close"}.

#include <string>

#include "platform/core/TypeRegistry.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  bool value = false;
  std::string whenTrue;
  std::string whenFalse;
  bool operator==(const AnimatorParameter&) const = default;
};

template <>
struct FieldTraits<AnimatorParameter> : PlainFieldTraits<AnimatorParameter> {
  static std::string kind() { return "animator parameter"; }
  static std::string load(AnimatorParameter& p, const nlohmann::json& j, FieldLoad& ctx) {
    p = AnimatorParameter{};
    if (!j.is_object()) return "expected {\"name\": ..., \"whenTrue\": ..., \"whenFalse\": ...}";
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string err;
      if (it.key() == "name") err = FieldTraits<std::string>::load(p.name, it.value(), ctx);
      else if (it.key() == "value") err = FieldTraits<bool>::load(p.value, it.value(), ctx);
      else if (it.key() == "whenTrue") err = FieldTraits<std::string>::load(p.whenTrue, it.value(), ctx);
      else if (it.key() == "whenFalse") err = FieldTraits<std::string>::load(p.whenFalse, it.value(), ctx);
      else err = "unknown parameter key \"" + it.key() + "\"";
      if (!err.empty()) return it.key() + ": " + err;
    }
    if (p.name.empty()) return "a parameter needs a name";
    return "";
  }
  static std::string text(const AnimatorParameter& p) { return p.name + "=" + (p.value ? "true" : "false"); }
  static bool assign(AnimatorParameter&, std::string_view) { return false; }
};

}  // namespace engine
