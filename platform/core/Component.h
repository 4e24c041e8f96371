#pragma once
// Component: one behaviour on a scene object. The engine calls its hooks at fixed moments of the
// frame (docs/ARCHITECTURE.md lists them in order); a component overrides only what it needs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/ComponentPool.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Collision;

/// Declares the type name a component registers under; put it first in the class body.
#define CONVOY_COMPONENT(Name)                                            \
 public:                                                                  \
  static constexpr std::string_view kTypeName = #Name;                    \
  std::string_view typeName() const override { return kTypeName; }

/// Which per-frame hooks and physics reports a component type overrides; the engine only calls
/// those (a crowd of traffic hands each of its many trigger stays only to the few that listen).
enum CallbackBits : uint8_t {
  kCallsUpdate = 1,
  kCallsFixedUpdate = 2,
  kCallsLateUpdate = 4,
  kCallsGui = 8,
  kCallsTriggerEnter = 16,
  kCallsTriggerStay = 32,
  kCallsTriggerExit = 64,
  kCallsCollision = 128,  ///< onCollisionEnter or onCollisionExit
};

class Component : public Referenceable {
 public:
  Component() = default;
  ~Component() override = default;

  virtual std::string_view typeName() const = 0;

  static void* operator new(std::size_t size) { return ComponentPool::allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ComponentPool::release(block, size); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  /// Whether its type overrides any of these hooks (CallbackBits).
  bool overrides(uint8_t callbacks) const { return (callbacks_ & callbacks) != 0; }

  /// Starts a timed sequence: its steps up to the first wait run now, inside this call.
  void startSequence(Sequence sequence);
  /// Calls the operation registered under `operation` after `delaySeconds` of game time.
  void invoke(const std::string& operation, float delaySeconds);

  // --- Hooks -------------------------------------------------------------------------------
  /// Once, when the object is first active in the hierarchy.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  /// Once, before the first per-frame call, only while enabled.
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onGui() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*contact*/) {}
  virtual void onCollisionExit(const Collision& /*contact*/) {}
  virtual void onDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class SequenceScheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  bool startPending_ = false;
  uint8_t callbacks_ = 0;
  // Index of this component in each per-frame dispatch list, or -1.
  std::array<int32_t, 4> dispatchSlot_{-1, -1, -1, -1};
  uint32_t liveSequences_ = 0;
};

/// The callbacks a component type overrides, worked out from its member functions.
template <class T>
constexpr uint8_t callbackBitsOf() {
  uint8_t bits = 0;
  if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kCallsUpdate;
  if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kCallsFixedUpdate;
  if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kCallsLateUpdate;
  if (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) bits |= kCallsGui;
  using TriggerHook = void (Component::*)(Collider&);
  using CollisionHook = void (Component::*)(const Collision&);
  if (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook>) bits |= kCallsTriggerEnter;
  if (!std::is_same_v<decltype(&T::onTriggerStay), TriggerHook>) bits |= kCallsTriggerStay;
  if (!std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>) bits |= kCallsTriggerExit;
  if (!std::is_same_v<decltype(&T::onCollisionEnter), CollisionHook> ||
      !std::is_same_v<decltype(&T::onCollisionExit), CollisionHook>) {
    bits |= kCallsCollision;
  }
  return bits;
}

}  // namespace engine
