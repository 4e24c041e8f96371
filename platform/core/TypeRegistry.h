#pragma once
// One registration per component type: its name, how to make it, its scene fields and the
// operations that buttons, scene events, delayed calls and playtest scripts bind by name. The scene
// loader, the validator and the script runner all read this one description.
//
//   static void describe(engine::TypeBuilder<TimeScript>& t) {
//     t.field("TimerVal", &TimeScript::TimerVal).field("Stop", &TimeScript::Stop);
//     t.op("startTimer", &TimeScript::startTimer);
//   }

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/Value.h"
#include "platform/core/Vector3.h"

namespace engine {

/// What the loader needs while it fills one field: where it is and how to resolve references later.
class TypeRegistry;

struct FieldLoad {
  const TypeRegistry* types = nullptr;
  std::string field;  ///< Field name with list index, for messages and references.
  /// Asks for `path` (an object path from a scene root) to be resolved once the scene exists.
  std::function<void(const std::string& path, std::function<std::string(GameObject*)> bind)> deferReference;
  /// Reports a referenced asset so the validator can check that it exists.
  std::function<void(const std::string& assetPath)> noteAsset;
};

/// Names for the values of an enum used as a field; specialise for each such enum.
template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names;

/// How each field type is read from scene data and shown to scripts.
template <class T, class Enable = void>
struct FieldTraits;

/// A scene field of a component type, with type-erased access.
struct FieldInfo {
  std::string name;
  std::string kind;  ///< "bool", "int", "float", "string", "vector3", "color", "asset", "event",
                     ///< "object", a component type name, or "list of ..." of these.
  bool isList = false;
  /// Reads the field from scene data; returns an error message, or "" when it is fine.
  std::function<std::string(Component&, const nlohmann::json&, FieldLoad&)> load;
  /// The value as scripts print it; a list prints its length.
  std::function<std::string(const Component&)> text;
  /// Number of elements of a list field.
  std::function<std::size_t(const Component&)> length;
  /// Element `index` of a list as text.
  std::function<std::string(const Component&, std::size_t)> elementText;
  /// The object a reference field (or element `index` of a list of them) points at, or null.
  std::function<GameObject*(const Component&, std::optional<std::size_t>)> object;
  /// Sets a plain field from script text; returns false when the text does not fit the type.
  std::function<bool(Component&, std::string_view)> assign;
};

/// An operation bound by name, taking no argument or one.
struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  uint8_t callbacks = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view opName) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member);

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.operations.push_back({std::move(name), ArgKind::None, [fn](Component& c, const Value&) {
                                  (static_cast<T&>(c).*fn)();
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int32_t)) {
    info_.operations.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(std::get<int32_t>(v));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    info_.operations.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(std::get<float>(v));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    info_.operations.push_back({std::move(name), ArgKind::Bool, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(std::get<bool>(v));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    info_.operations.push_back({std::move(name), ArgKind::String, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(std::get<std::string>(v));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    info_.operations.push_back({std::move(name), ArgKind::String, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(std::get<std::string>(v));
                                }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  /// Registers T (which declares CONVOY_COMPONENT and a static describe(TypeBuilder<T>&)).
  template <class T>
  void add() {
    TypeInfo info;
    info.name = std::string(T::kTypeName);
    info.callbacks = callbackBitsOf<T>();
    info.create = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(info);
    T::describe(builder);
    add(std::move(info));
  }
  void add(TypeInfo info);
  const TypeInfo* find(std::string_view name) const;
  const std::map<std::string, TypeInfo, std::less<>>& all() const { return types_; }

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine

#include "platform/core/FieldTraits.h"

namespace engine {

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, F T::*member) {
  using Traits = FieldTraits<F>;
  FieldInfo f;
  f.name = name;
  f.kind = Traits::kind();
  f.isList = Traits::kIsList;
  f.load = [member](Component& c, const nlohmann::json& j, FieldLoad& ctx) {
    return Traits::load(static_cast<T&>(c).*member, j, ctx);
  };
  f.text = [member](const Component& c) { return Traits::text(static_cast<const T&>(c).*member); };
  f.length = [member](const Component& c) { return Traits::length(static_cast<const T&>(c).*member); };
  f.elementText = [member](const Component& c, std::size_t i) {
    return Traits::elementText(static_cast<const T&>(c).*member, i);
  };
  f.object = [member](const Component& c, std::optional<std::size_t> i) {
    return Traits::object(static_cast<const T&>(c).*member, i);
  };
  f.assign = [member](Component& c, std::string_view text) {
    return Traits::assign(static_cast<T&>(c).*member, text);
  };
  info_.fields.push_back(std::move(f));
  return *this;
}

}  // namespace engine
