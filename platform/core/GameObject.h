#pragma once
// GameObject: a node of the scene. It has a name, a tag, an own active flag, ordered children
// (child index 0 is the first in scene order), a transform and components.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;

class GameObject : public Referenceable {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active (and not destroyed).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs the creation and enabled hooks of its components (and of active children's);
  /// deactivating runs their disabled hooks.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  /// Child `index` in scene order; raises MissingReference when there is no such child.
  GameObject& child(std::size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Creates a child at the end of the child list.
  GameObject& createChild(std::string name);
  /// Index among the parent's children (or the scene's roots).
  std::size_t siblingIndex() const;
  /// Names from the root down, separated by '/'.
  std::string path() const;
  /// Finds a descendant by a relative path of child names ("Panel/Message").
  GameObject* findChild(std::string_view relativePath) const;

  /// Adds a component of type T; it is created at once if the object is active.
  template <class T>
  T& addComponent();
  /// Adds an already constructed component (from the scene loader); returns it.
  Component& addComponent(std::unique_ptr<Component> component, uint8_t callbackBits);

  template <class T>
  T* getComponent() const;
  Component* getComponent(std::string_view typeName) const;
  /// Searches this object and then its descendants, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// Searches this object and then its parents.
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Whether a live component of it overrides one of these physics reports (kCallsTriggerEnter,
  /// kCallsTriggerStay, kCallsTriggerExit, kCallsCollision): the physics tells only such objects.
  bool hears(uint8_t reports) const;

  /// True once destroy has been asked for (the object goes at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneLoader;
  friend class SceneBuilder;

  void refreshActivation(bool parentActive);
  void attachChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> detachChild(GameObject& child);

  /// A component that overrides physics reports went live (+1) or dormant (-1).
  void countListener(uint8_t callbacks, int change);

  Engine& engine_;
  // Live components overriding each physics report, in the order of the bits from kCallsTriggerEnter.
  std::array<uint16_t, 4> listeners_{};
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& GameObject::addComponent() {
  auto component = std::make_unique<T>();
  T& ref = *component;
  addComponent(std::move(component), callbackBitsOf<T>());
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& child : children_) child->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
