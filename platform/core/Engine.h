#pragma once
// The engine: owns the active scene, the objects kept alive across loads, the clock, input, the
// type registry and the timed sequences, and runs one frame at a time. docs/ARCHITECTURE.md gives
// the order of a frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

namespace engine {

class AudioBackend;
class Device;
class Effects;
class Gui;
class HeadlessDevice;
class PhysicsWorld;
class PreferenceStore;
class Services;

struct EngineConfig {
  std::filesystem::path assetsDir;  ///< Holds scenes/, audio/, video/ ...
  std::filesystem::path dataDir;    ///< All state of the player: preferences, save file, logs.
  uint32_t seed = 1;                ///< Seed of the random numbers.
  bool headless = true;             ///< No window, no audio device.
};

/// Progress of a scene load in the background.
class SceneLoadOperation {
 public:
  /// 0 to 1; 1 once the new scene has replaced the old one.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }
  bool failed() const { return failed_; }

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  int framesLeft_ = 3;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process, for the game's static helpers; null when there is none.
  static Engine* current();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  TypeRegistry& types() { return types_; }
  SequenceScheduler& sequences() { return sequences_; }

  /// The preference store; set by the runtime before any scene loads.
  PreferenceStore& prefs();
  /// A store is set (tests may play without one).
  bool hasPrefs() const { return prefs_ != nullptr; }
  void setPrefs(PreferenceStore* prefs) { prefs_ = prefs; }
  PhysicsWorld* physics() { return physics_; }
  void setPhysics(PhysicsWorld* physics) { physics_ = physics; }
  /// The sound device, or null when headless.
  AudioBackend* audio() { return audio_; }
  void setAudio(AudioBackend* audio) { audio_ = audio; }
  /// The device: the window's when there is one, else one that only logs.
  Device& device();
  void setDevice(Device* device) { device_ = device; }
  /// The immediate-mode GUI that onGui() draws with.
  Gui& gui() { return *gui_; }
  /// Fire, smoke, sparks, dust and flashes (platform/render/Effects.h); cleared at every scene load.
  Effects& effects() { return *effects_; }
  /// The outside services (adverts, analytics, device), or null before start-up sets them. The
  /// engine keeps them until after its last object is gone and moves them on in every frame.
  Services* services() { return services_.get(); }
  void setServices(std::unique_ptr<Services> services);

  // --- Scenes ----------------------------------------------------------------------------------
  /// Scene names in build order (index 0 first).
  void setBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  /// Replaces the scene at the end of this frame. Returns false for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  /// Starts loading in the background; the scene replaces the current one a few frames later.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
  /// Replaces the scene at once (start-up and tests; game code uses loadScene).
  bool loadSceneNow(std::string_view name);
  /// Reads and builds the scene `name` without making it current, so that the work is done while
  /// the caller waits for something else (the window's libraries at start-up). The next load of
  /// that scene takes it up and reports its problems then; a load of another scene drops it.
  void prepareScene(std::string_view name);
  /// Builds a scene from JSON text at once, as if loaded from a file (tests).
  bool loadSceneFromText(std::string_view name, std::string_view json);
  Scene& scene() { return *scene_; }
  const std::string& activeSceneName() const { return scene_->name(); }
  /// Scenes that have replaced the one before since the engine started: changes with every
  /// load, also a reload of the same scene.
  uint64_t sceneLoads() const { return sceneLoads_; }
  /// Changes whenever a component is added, goes live or dormant, or goes (with its object or
  /// alone): what a cache of "the enabled X on this object" compares to know it still holds.
  uint64_t componentChanges() const { return componentChanges_; }
  void noteComponentChange() { ++componentChanges_; }
  /// Path of the scene file of `name`.
  std::filesystem::path scenePath(std::string_view name) const;
  std::optional<std::string> sceneNameForIndex(int buildIndex) const;

  /// Creates a root object in the active scene (active at once).
  GameObject& createObject(std::string name);
  /// Keeps the root of `object` alive across scene loads.
  void keepAlive(GameObject& object);
  /// Destroys at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);

  // --- Finding ---------------------------------------------------------------------------------
  /// First object active in the hierarchy with this tag, in scene order (kept-alive objects last).
  GameObject* findWithTag(std::string_view tag);
  /// Every object active in the hierarchy with this tag, in the same order, into `out` (cleared).
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out);
  /// Object by its names from a root ("Canvas/Pause/Resume"), active or not.
  GameObject* find(std::string_view path);
  /// Calls `fn` for every root: the scene's, then the kept-alive ones.
  void forEachRoot(const std::function<void(GameObject&)>& fn);
  template <class T>
  T* findObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false);
  /// The live components of type T (enabled, on objects active in the hierarchy): the ones
  /// findObjectsOfType finds that are also enabled, from lists kept up to date as components go
  /// live and dormant rather than from a walk through the scene. In the order they went live
  /// (scene order within a scene loaded or an object switched on at once).
  template <class T>
  std::vector<T*> liveComponents();
  /// The same in scene order (scene roots first, then objects kept alive), for the few of a type
  /// where the first or the last one counts (cameras, lights, canvases).
  template <class T>
  std::vector<T*> liveComponentsInSceneOrder();
  /// Components with this type name on objects active in the hierarchy, in scene order.
  std::vector<Component*> findComponentsByName(std::string_view typeName, bool includeInactive = false);

  // --- The frame -------------------------------------------------------------------------------
  /// Runs one frame that took `unscaledDeltaTime` seconds of real time.
  void frame(float unscaledDeltaTime);
  /// Holds the scene: while set, game time stands still (no physics steps, no timed waits end,
  /// every frame time reads 0) and the game gets no keys or mouse (Input::withheld), while the
  /// frame loop, the user interface and unscaled time go on. Something shown over the whole game
  /// that the player must deal with first (an advert card) holds it, as a phone stops the game
  /// under an advert. The time scale the game set is kept.
  void holdPlay(bool held) {
    playHeld_ = held;
    input_.setWithheld(held);
  }
  bool playHeld() const { return playHeld_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Called after the GUI hook of every frame (the window draws then).
  void setAfterGui(std::function<void()> fn) { afterGui_ = std::move(fn); }

  // --- Calling into components -----------------------------------------------------------------
  /// Runs the operation registered under `operation` on `component` with `argument`. Returns false
  /// (and logs) when there is no such operation or the argument does not fit.
  bool callOperation(Component& component, std::string_view operation, const Value& argument = {});
  /// Runs `fn`, a hook or handler of `component`; a missing reference or other error is logged with
  /// the component and the rest of `fn` is skipped.
  template <class F>
  void guard(Component& component, std::string_view hook, F&& fn);
  void reportFailure(Component& component, std::string_view hook, std::exception_ptr error);
  /// Failures reported so far (tests and scripts read this).
  int failureCount() const { return failureCount_; }

 private:
  friend class GameObject;
  friend class Component;

  enum DispatchList { kUpdate, kFixed, kLate, kGui, kListCount };

  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  void goLive(Component& c);
  void goDormant(Component& c);
  void addDispatch(Component& c);
  void removeDispatch(Component& c);
  void runPendingStarts();
  void dispatch(DispatchList list, void (Component::*hook)(), std::string_view hookName);
  template <void (Component::*Hook)()>
  void dispatchEach(std::vector<Component*>& list, std::string_view hookName);
  void compactLists();
  void endOfFrame();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void tearDown(GameObject& object);
  void unloadScene();
  bool replaceScene(const std::string& name, int buildIndex);
  struct BuiltScene;
  std::unique_ptr<BuiltScene> buildScene(const std::string& name, int buildIndex);
  void dropPrepared();
  /// Wakes the roots of a scene that has just replaced the one before.
  void activateRoots();
  std::unique_ptr<GameObject> takeRoot(GameObject& root);
  GameObject* findWithTagIn(GameObject& o, std::string_view tag);
  ComponentIndex::List& liveList(std::type_index type, ComponentIndex::Cast cast);
  void sortInSceneOrder(std::vector<Component*>& components);

  uint64_t componentChanges_ = 0;  // first: objects note their going while the engine comes down
  EngineConfig config_;
  Time time_;
  Input input_;
  Random random_;
  TypeRegistry types_;
  SequenceScheduler sequences_;
  PreferenceStore* prefs_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  AudioBackend* audio_ = nullptr;
  Device* device_ = nullptr;
  std::unique_ptr<HeadlessDevice> headlessDevice_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<Effects> effects_;
  std::unique_ptr<Services> services_;

  std::vector<std::string> buildScenes_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<BuiltScene> prepared_;
  uint64_t sceneLoads_ = 0;
  std::vector<std::unique_ptr<GameObject>> keptAlive_;
  std::optional<std::pair<std::string, int>> pendingLoad_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;

  ComponentIndex live_;
  std::vector<Component*> lists_[kListCount];
  bool listDirty_[kListCount] = {};
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::function<void()> afterGui_;
  bool quitRequested_ = false;
  bool playHeld_ = false;
  int failureCount_ = 0;
};

template <class F>
void Engine::guard(Component& component, std::string_view hook, F&& fn) {
  try {
    fn();
  } catch (...) {
    reportFailure(component, hook, std::current_exception());
  }
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) {
  T* found = nullptr;
  forEachRoot([&](GameObject& root) {
    if (!found) found = root.getComponentInChildren<T>(includeInactive);
  });
  return found;
}

template <class T>
std::vector<T*> Engine::liveComponents() {
  ComponentIndex::List& list = liveList(typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  std::vector<T*> out;
  out.reserve(list.slots.size());
  for (void* t : list.typed) {
    if (t) out.push_back(static_cast<T*>(t));
  }
  return out;
}

template <class T>
std::vector<T*> Engine::liveComponentsInSceneOrder() {
  ComponentIndex::List& list = liveList(typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  std::vector<Component*> members;
  members.reserve(list.slots.size());
  for (Component* c : list.members) {
    if (c) members.push_back(c);
  }
  if (members.size() > 1) sortInSceneOrder(members);
  std::vector<T*> out;
  out.reserve(members.size());
  for (Component* c : members) out.push_back(static_cast<T*>(list.typed[list.slots.at(c)]));
  return out;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  forEachRoot([&](GameObject& root) { root.getComponentsInChildren<T>(out, includeInactive); });
  return out;
}

}  // namespace engine
