#pragma once
// Ref<T>: a scene reference to a GameObject or a component. It does not own its target; it reads as
// empty once the target is destroyed, and using an empty one raises MissingReference naming the
// field it was loaded into.

#include <memory>
#include <string>

#include "platform/core/MissingReference.h"

namespace engine {

/// Objects that references can point at carry a life token; references watch it.
class Referenceable {
 public:
  Referenceable() : life_(std::make_shared<char>(0)) {}
  Referenceable(const Referenceable&) = delete;
  Referenceable& operator=(const Referenceable&) = delete;
  virtual ~Referenceable() = default;
  std::weak_ptr<char> lifeToken() const { return life_; }

 protected:
  /// Ends every reference to this object now (before its memory goes).
  void endLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { set(target); }  // NOLINT: references are assigned from pointers all the time
  Ref(const Ref& other) : target_(other.target_), life_(other.life_) {}
  /// Copies the target; the field name stays this reference's own.
  Ref& operator=(const Ref& other) {
    target_ = other.target_;
    life_ = other.life_;
    return *this;
  }
  Ref& operator=(T* target) {
    set(target);
    return *this;
  }

  /// The target, or null when empty or destroyed.
  T* get() const { return life_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }
  /// The target; raises MissingReference when empty.
  T& require() const {
    T* t = get();
    if (!t) throw MissingReference(field_);
    return *t;
  }
  bool operator==(const T* other) const { return get() == other; }

  /// Names the field this reference was loaded into, for the missing-reference report.
  void setFieldName(std::string name) { field_ = std::move(name); }
  const std::string& fieldName() const { return field_; }

 private:
  void set(T* target) {
    target_ = target;
    life_ = target ? static_cast<const Referenceable*>(target)->lifeToken() : std::weak_ptr<char>{};
  }

  T* target_ = nullptr;
  std::weak_ptr<char> life_;
  std::string field_;
};

}  // namespace engine
