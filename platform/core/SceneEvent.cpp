/*
 * Loads lists of event bindings from scene data and runs them. Loading checks names and fixed
 * arguments against the type registry when one is given, and leaves each target to be bound later
 * through deferReference, because that object may not have been built yet. Invoking looks the
 * component up by name on the target and passes the operation to the engine. A binding rejected
 * before its target was deferred keeps its place with an empty target, so invoke logs it and moves
 * on.
 */
#include "platform/core/SceneEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void SceneEvent::invoke(const Value* dynamicArgument) const {
  for (const EventBinding& b : bindings) {
    GameObject* target = b.target.get();
    if (!target) {
      Log::error("event binding to " + b.component + "." + b.operation + " has no target object");
      continue;
    }
    Component* c = target->getComponent(b.component);
    if (!c) {
      Log::error("event binding: '" + target->path() + "' has no " + b.component);
      continue;
    }
    // A dynamic binding invoked without an argument falls back to its fixed one.
    Value arg = b.dynamic && dynamicArgument ? *dynamicArgument : b.argument;
    target->engine().callOperation(*c, b.operation, arg);
  }
}

namespace {
// Integers are tested before numbers in general, since is_number is true for them too: 3 becomes
// an int32_t and 3.5 a float. Null, a list or an object gives a default Value.
Value valueFromJson(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return static_cast<int32_t>(j.get<int64_t>());
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}
}  // namespace

std::string FieldTraits<SceneEvent>::load(SceneEvent& e, const nlohmann::json& j, FieldLoad& ctx) {
  if (!j.is_array()) return "expected a list of bindings";
  e.bindings.clear();
  // Sized once, because the callbacks deferred below keep pointers to the elements, and a later
  // reallocation would leave those dangling.
  e.bindings.resize(j.size());
  std::string errors;
  auto note = [&errors](std::size_t index, const std::string& message) {
    errors += '[';
    errors += std::to_string(index);
    errors += "]: ";
    errors += message;
    errors += "; ";
  };
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& spec = j[i];
    EventBinding& b = e.bindings[i];
    if (!spec.is_object() || !spec.contains("target") || !spec["target"].is_string() ||
        !spec.contains("component") || !spec["component"].is_string() || !spec.contains("operation") ||
        !spec["operation"].is_string()) {
      note(i, "a binding needs target, component and operation");
      continue;
    }
    b.component = spec["component"].get<std::string>();
    b.operation = spec["operation"].get<std::string>();
    b.target.setFieldName(ctx.field + "[" + std::to_string(i) + "].target");
    if (spec.contains("arg")) b.argument = valueFromJson(spec["arg"]);
    b.dynamic = spec.value("dynamic", false);
    const TypeInfo* type = ctx.types ? ctx.types->find(b.component) : nullptr;
    if (ctx.types && !type) {
      note(i, "unknown component " + b.component);
      continue;
    }
    if (type) {
      const OperationInfo* op = type->operation(b.operation);
      if (!op) {
        note(i, b.component + " has no operation " + b.operation);
        continue;
      }
      // A wrong argument is noted, but the target is still bound. A dynamic binding is not
      // checked, since its value arrives with the call.
      if (!b.dynamic && !coerce(b.argument, op->arg)) {
        note(i, b.component + "." + b.operation + " takes " + argKindName(op->arg));
      }
    }
    EventBinding* binding = &b;
    ctx.deferReference(spec["target"].get<std::string>(), [binding](GameObject* o) -> std::string {
      binding->target = o;
      if (!o->getComponent(binding->component)) return "object has no " + binding->component;
      return "";
    });
  }
  if (!errors.empty()) errors.resize(errors.size() - 2);
  return errors;
}

}  // namespace engine
