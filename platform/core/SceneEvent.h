#pragma once
// A scene event: a list of operations bound by name in scene data (a button's click, a slider's
// change, a path's end). Each binding names a target object, a component type on it, an operation
// and, where the operation takes one, an argument. A slider passes its value to bindings marked
// dynamic.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;

struct EventBinding {
  Ref<GameObject> target;
  std::string component;  ///< Type name of the component on `target`.
  std::string operation;  ///< Operation registered by that type.
  Value argument;         ///< Fixed argument, if the operation takes one.
  bool dynamic = false;   ///< Takes the argument from the caller (a slider's value) instead.
};

class SceneEvent {
 public:
  std::vector<EventBinding> bindings;

  /// Runs every binding in order; a failing binding is reported and the next one still runs.
  void invoke(const Value* dynamicArgument = nullptr) const;
  void invoke(const Value& dynamicArgument) const { invoke(&dynamicArgument); }
  bool empty() const { return bindings.empty(); }
};

}  // namespace engine
