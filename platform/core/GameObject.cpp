/*
 * Keeps the object tree and the activation state that runs down through it. Each object owns its
 * children and components and caches in activeInHierarchy_ whether it and its parents are on.
 * setActive and attachChild pass through refreshActivation, which tells the engine about an
 * object's components before it goes on to the children.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  // Noted only when there are components to lose, so that caches comparing componentChanges() see
  // that their pointers may be stale.
  if (!components_.empty()) engine_.noteComponentChange();
  components_.clear();
  endLife();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActivation(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyRequested_;
  // An unchanged result ends the walk, since children depend on their parents only through this
  // flag. Under a switched-off parent, setActive(true) just stores activeSelf_; the hooks wait
  // until the parent comes on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // A hook may add components or switch this object off again; walk by index and re-check.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      engine_.componentActivated(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
      children_[i]->refreshActivation(true);
    }
  } else {
    // Physics is told before the components are, with the flag already false; there may be no
    // physics world.
    if (engine_.physics()) engine_.physics()->objectDeactivated(*this);
    for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
      engine_.componentDeactivated(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i) {
      children_[i]->refreshActivation(false);
    }
  }
}

GameObject& GameObject::child(std::size_t index) const {
  if (index >= children_.size()) {
    throw MissingReference("child " + std::to_string(index) + " of " + path());
  }
  return *children_[index];
}

GameObject& GameObject::createChild(std::string name) {
  auto child = std::make_unique<GameObject>(engine_, std::move(name));
  GameObject& ref = *child;
  attachChild(std::move(child));
  return ref;
}

void GameObject::attachChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->transform_.changed();
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  ref.refreshActivation(activeInHierarchy_);
}

// Hands ownership to the caller, or returns null when the object is not a direct child. The
// activation flag stays as it was until attachChild refreshes it against the new parent.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  out->transform_.changed();
  return out;
}

std::size_t GameObject::siblingIndex() const {
  if (parent_) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
      if (parent_->children_[i].get() == this) return i;
    }
  }
  return 0;
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Takes the first child matching each part and never backtracks: with two children called Panel,
// "Panel/Message" looks only in the first. An empty path returns this object.
GameObject* GameObject::findChild(std::string_view relativePath) const {
  const GameObject* node = this;
  while (!relativePath.empty()) {
    std::size_t slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

bool GameObject::hears(uint8_t reports) const {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if ((reports & (kCallsTriggerEnter << i)) && listeners_[i] != 0) return true;
  }
  return false;
}

void GameObject::countListener(uint8_t callbacks, int change) {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    // Each -1 must match an earlier +1 with the same bits: a slot at 0 would wrap to 65535 and
    // hears() would answer true.
    if (callbacks & (kCallsTriggerEnter << i)) listeners_[i] = static_cast<uint16_t>(listeners_[i] + change);
  }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, uint8_t callbackBits) {
  component->owner_ = this;
  component->callbacks_ = callbackBits;
  engine_.noteComponentChange();
  Component& ref = *component;
  components_.push_back(std::move(component));
  // Comes last, so that hooks run from here already find the component on its owner.
  if (activeInHierarchy_) engine_.componentActivated(ref);
  return ref;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace engine
