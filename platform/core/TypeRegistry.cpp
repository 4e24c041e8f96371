/*
 * Finds component types, and their fields and operations, by exact name. Members are scanned in
 * registration order, so the first of two equal names wins.
 */
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const auto& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
  for (const auto& o : operations) {
    if (o.name == opName) return &o;
  }
  return nullptr;
}

void TypeRegistry::add(TypeInfo info) {
  // Copied because info is moved from before the error message needs the name.
  std::string name = info.name;
  if (!types_.emplace(name, std::move(info)).second) {
    throw std::logic_error("component type registered twice: " + name);
  }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace engine
