/*
 * Drives the game's objects and components through their lives and through each frame. A component
 * is awoken, goes live, waits in a queue for its start and only then joins the dispatch lists its
 * callbacks ask for. A frame runs the starts, the fixed steps, update, timed sequences, late
 * update and GUI, and ends with the deferred destroys and scene changes. Leaving a list only nulls
 * the slot, so a running loop keeps its place; compactLists closes the gaps later. Most scene
 * loads are requests met at the end of the frame, while loadSceneNow and loadSceneFromText replace
 * the scene before they return.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_map>
#include <fstream>
#include <sstream>

#include "platform/core/AssetPath.h"
#include "platform/core/EngineTypes.h"
#include "platform/runtime/HeadlessDevice.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Effects.h"
#include "platform/ui/Gui.h"
#include "platform/services/Services.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;  // the one engine of the process, for the game's static helpers
}

Engine* Engine::current() { return gCurrent; }

// The random generator and the GUI read config_, not the moved-from parameter, so config_ has to
// be declared before them. The unnamed scene with index -1 gives scene_ something to hold objects
// before the first load. An exception in a timed sequence takes the same path as one in a hook: it
// is logged and counted.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      sequences_(time_, [this](Component& c, std::exception_ptr e) { reportFailure(c, "timed sequence", e); }),
      headlessDevice_(std::make_unique<HeadlessDevice>(*this)),
      gui_(std::make_unique<Gui>(config_.assetsDir)),
      effects_(std::make_unique<Effects>(time_)),
      scene_(std::make_unique<Scene>("", -1)) {
  registerEngineTypes(types_);
  gCurrent = this;
}

Engine::~Engine() {
  // Objects go while the engine that they call into still exists.
  dropPrepared();
  if (scene_) {
    // Every root is torn down before the first one is freed, so an onDestroy can still reach
    // objects of other roots.
    for (auto& root : scene_->roots_) tearDown(*root);
    scene_->roots_.clear();
  }
  for (auto& root : keptAlive_) tearDown(*root);
  keptAlive_.clear();
  // An engine built later has taken over the pointer, and the end of an older one must not clear
  // it.
  if (gCurrent == this) gCurrent = nullptr;
}

Device& Engine::device() { return device_ ? *device_ : *headlessDevice_; }
void Engine::setServices(std::unique_ptr<Services> services) { services_ = std::move(services); }

// The result is a reference, so a missing store cannot be told by null. Thrown inside a dispatched
// hook, the exception ends that hook alone and is logged.
PreferenceStore& Engine::prefs() {
  if (!prefs_) throw std::logic_error("no preference store set");
  return *prefs_;
}

// --- Lifecycle of components ------------------------------------------------------------------

void Engine::componentActivated(Component& c) {
  // Awake runs once in a component's life, even for a disabled one. The flag is set before the
  // call so that an activation from within awake does not run it again.
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guard(c, "awake", [&] { c.awake(); });
  }
  // Read after awake, which may have disabled the component, switched its object off or already
  // brought it live.
  if (c.enabled_ && !c.live_ && c.owner_->activeInHierarchy()) goLive(c);
}

void Engine::componentDeactivated(Component& c) {
  if (c.live_) goDormant(c);
}

// live_ is set first, so a nested activation from onEnable finds the work done. The listener count
// and the index of live components change here and in goDormant in pairs; a path that did only one
// half would leave them wrong for good.
void Engine::goLive(Component& c) {
  c.live_ = true;
  ++componentChanges_;
  c.owner_->countListener(c.callbacks_, 1);
  live_.wentLive(c);
  guard(c, "onEnable", [&] { c.onEnable(); });
  // onEnable may have disabled the component again; goDormant has then undone the steps above, and
  // nothing more may be queued.
  if (!c.live_) return;
  // A component that has started goes straight back to its lists. One that has not waits for
  // runPendingStarts, so none is updated before its start. startPending_ keeps it to one queue
  // entry when it is switched off and on again before that.
  if (c.started_) {
    addDispatch(c);
  } else if (!c.startPending_) {
    c.startPending_ = true;
    pendingStart_.push_back(&c);
  }
}

// The component leaves its lists before onDisable runs. A pending start stays queued: it is passed
// over if the component is still dormant when its turn comes, and runs if it is live again by
// then.
void Engine::goDormant(Component& c) {
  c.live_ = false;
  ++componentChanges_;
  c.owner_->countListener(c.callbacks_, -1);
  live_.wentDormant(c);
  removeDispatch(c);
  guard(c, "onDisable", [&] { c.onDisable(); });
}

// Bit n of callbacks_ stands for list n: a value of 5 (binary 101) joins lists 0 and 2. A slot of
// -1 means not in the list, so a second call adds nothing.
void Engine::addDispatch(Component& c) {
  for (int list = 0; list < kListCount; ++list) {
    if ((c.callbacks_ & (1u << list)) && c.dispatchSlot_[list] < 0) {
      c.dispatchSlot_[list] = static_cast<int32_t>(lists_[list].size());
      lists_[list].push_back(&c);
    }
  }
}

void Engine::removeDispatch(Component& c) {
  for (int list = 0; list < kListCount; ++list) {
    if (c.dispatchSlot_[list] >= 0) {
      // Erasing would shift the later components, making their stored slots wrong and a running
      // dispatchEach skip one.
      lists_[list][c.dispatchSlot_[list]] = nullptr;
      c.dispatchSlot_[list] = -1;
      listDirty_[list] = true;
    }
  }
}

void Engine::runPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    // A start may bring further components live, which queue up in the emptied vector and are
    // taken in the next round. The method returns once no start has added another.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (!c->startPending_) continue;
      c->startPending_ = false;
      if (!c->live_ || c->started_) continue;
      // Set before the call, so a start that throws is not tried again; the component is
      // dispatched afterwards like the others if it is still live.
      c->started_ = true;
      guard(*c, "start", [&] { c->start(); });
      if (c->live_) addDispatch(*c);
    }
  }
}

void Engine::dispatch(DispatchList list, void (Component::*hook)(), std::string_view hookName) {
  switch (list) {
    case kUpdate: return dispatchEach<&Component::update>(lists_[list], hookName);
    case kFixed: return dispatchEach<&Component::fixedUpdate>(lists_[list], hookName);
    case kLate: return dispatchEach<&Component::lateUpdate>(lists_[list], hookName);
    case kGui:
      gui_->beginFrame();
      return dispatchEach<&Component::onGui>(lists_[list], hookName);
    default: break;
  }
  // A list without a case above is walked over a copy, so a component that joins meanwhile waits
  // for the next call, unlike in dispatchEach.
  for (Component* c : std::vector<Component*>(lists_[list])) {
    if (c) guard(*c, hookName, [&] { (c->*hook)(); });
  }
}

// A hook may append to v and move its storage, so the loop goes by index and reads the size anew
// each round. Entries may turn null meanwhile but must not move: compactLists has no place inside
// this loop.
template <void (Component::*Hook)()>
void Engine::dispatchEach(std::vector<Component*>& v, std::string_view hookName) {
  // Components enabled during the loop join at the end and are called this frame too.
  for (std::size_t i = 0; i < v.size(); ++i) {
    Component* c = v[i];
    if (!c) continue;
    // A plain if: not every compiler takes a virtual member's address as a constant (the
    // comparison folds all the same).
    if (Hook == &Component::onGui) gui_->resetState();
    // Caught for each component, so one that fails does not keep the rest of the list from being
    // called.
    try {
      (c->*Hook)();
    } catch (...) {
      reportFailure(*c, hookName, std::current_exception());
    }
  }
}

// Moves the components down over the null slots and keeps their order: A, null, B, null, C becomes
// A, B, C with slots 0, 1 and 2. Each dispatchSlot_ has to follow its component, or a later
// removeDispatch would null someone else's entry.
void Engine::compactLists() {
  for (int list = 0; list < kListCount; ++list) {
    if (!listDirty_[list]) continue;
    std::vector<Component*>& v = lists_[list];
    std::size_t out = 0;
    for (Component* c : v) {
      if (!c) continue;
      c->dispatchSlot_[list] = static_cast<int32_t>(out);
      v[out++] = c;
    }
    v.resize(out);
    listDirty_[list] = false;
  }
}

// The exception is rethrown inside a try of its own just to sort it by type. Every report counts,
// so a hook that fails each frame raises failureCount_ each frame.
void Engine::reportFailure(Component& c, std::string_view hook, std::exception_ptr error) {
  ++failureCount_;
  std::string where = std::string(c.typeName()) + " on '" + c.gameObject().path() + "'";
  try {
    std::rethrow_exception(error);
  } catch (const MissingReference& e) {
    Log::error("missing reference: " + (e.field().empty() ? std::string("(unnamed)") : e.field()) + " of " +
               where + " is empty; the rest of " + std::string(hook) + " was skipped");
  } catch (const std::exception& e) {
    Log::error(std::string(hook) + " of " + where + " failed: " + e.what());
  } catch (...) {
    Log::error(std::string(hook) + " of " + where + " failed");
  }
}

// True says that the operation was found and its argument fitted, not that the call went well. An
// unknown type and an unknown operation give the same message.
bool Engine::callOperation(Component& c, std::string_view operation, const Value& argument) {
  const TypeInfo* type = types_.find(c.typeName());
  const OperationInfo* op = type ? type->operation(operation) : nullptr;
  if (!op) {
    Log::error("no operation " + std::string(operation) + " on " + std::string(c.typeName()));
    return false;
  }
  std::optional<Value> arg = coerce(argument, op->arg);
  if (!arg) {
    Log::error("operation " + std::string(c.typeName()) + "." + std::string(operation) + " takes " +
               argKindName(op->arg) + ", not \"" + valueText(argument) + "\"");
    return false;
  }
  guard(c, operation, [&] { op->call(c, *arg); });
  return true;
}

// --- Objects ----------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // Stays valid when roots_ grows: the vector moves its pointers, not the objects.
  GameObject& ref = *object;
  scene_->roots_.push_back(std::move(object));
  ref.refreshActivation(true);
  return ref;
}

// Works on the whole tree, whichever of its objects is given. A root that is kept already, or that
// is not among the current scene's roots, is left as it is.
void Engine::keepAlive(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  for (auto& kept : keptAlive_) {
    if (kept.get() == root) return;
  }
  if (std::unique_ptr<GameObject> owned = takeRoot(*root)) keptAlive_.push_back(std::move(owned));
}

// Hands ownership to the caller, or null when the object is not a root of the current scene. The
// other roots keep their order, which the searches and sortInSceneOrder go by.
std::unique_ptr<GameObject> Engine::takeRoot(GameObject& root) {
  auto& roots = scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots.erase(it);
  return out;
}

// Only a request: the object stays whole until endOfFrame. The flag keeps it from being queued
// twice, and tearDown sets it too, so a destroy asked for from an ending hook adds nothing.
void Engine::destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.emplace_back(&object);
}

void Engine::destroy(Component& component) { pendingComponentDestroy_.emplace_back(&component); }

// Runs the ending hooks, the object's own before those of its children, and frees nothing; that is
// left to the caller. The tree is deactivated first, so live components see onDisable before
// onDestroy.
void Engine::tearDown(GameObject& object) {
  object.destroyRequested_ = true;
  object.refreshActivation(false);
  for (auto& c : object.components_) destroyComponentNow(*c);
  for (auto& child : object.children_) tearDown(*child);
}

void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) goDormant(c);
  removeDispatch(c);
  // Set before onDestroy, so that neither a second destroy nor an activation from within the hook
  // gets through.
  c.destroyed_ = true;
  ++componentChanges_;
  if (c.startPending_) {
    c.startPending_ = false;
    // The queue holds plain pointers, and one left here would outlive the component.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
  }
  // A component whose object was never active has not been awoken and gets no onDestroy. Sequences
  // end after the hook, so one that the hook itself starts ends too.
  if (c.awoken_) guard(c, "onDestroy", [&] { c.onDestroy(); });
  sequences_.endOwnedBy(c);
}

void Engine::destroyNow(GameObject& object) {
  tearDown(object);
  if (GameObject* parent = object.parent()) {
    parent->detachChild(object);  // frees it
    return;
  }
  // The returned owner is a temporary that dies with this condition, which frees the object.
  if (takeRoot(object)) return;
  auto it = std::find_if(keptAlive_.begin(), keptAlive_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it != keptAlive_.end()) keptAlive_.erase(it);
}

// --- Finding ----------------------------------------------------------------------------------

ComponentIndex::List& Engine::liveList(std::type_index type, ComponentIndex::Cast cast) {
  // The cast counts on the first call only; later calls get the list as it stands. The reference
  // stays good when other lists are made, since each list is allocated on its own.
  if (ComponentIndex::List* list = live_.find(type)) return *list;
  // The first time: the live ones of the type as the scene holds them now.
  ComponentIndex::List& list = live_.make(type, cast);
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // Nothing below an inactive object can be live, so the whole branch is left out.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->live_) continue;
      if (void* asType = cast(*c)) list.add(*c, asType);
    }
    for (const auto& child : o.children()) walk(*child);
  };
  forEachRoot(walk);
  return list;
}

void Engine::sortInSceneOrder(std::vector<Component*>& components) {
  // Each object's place as the indices from its root down, the root's among the scene's roots
  // and then the kept-alive ones.
  std::unordered_map<const GameObject*, std::size_t> rootIndex;
  std::size_t next = 0;
  forEachRoot([&](GameObject& root) { rootIndex[&root] = next++; });
  // The climb collects the innermost index first, hence the reversal. A component on child 2 of
  // child 0 of root 1 gets {1, 0, 2}, and one on that child 0 gets {1, 0}, which sorts first:
  // parents come before their children.
  auto placeOf = [&](const Component* c) {
    std::vector<std::size_t> place;
    const GameObject* o = &c->gameObject();
    for (; o->parent(); o = o->parent()) place.push_back(o->siblingIndex());
    auto it = rootIndex.find(o);
    // A root in neither group gets the number after the last one and sorts behind all others.
    place.push_back(it == rootIndex.end() ? next : it->second);
    std::reverse(place.begin(), place.end());
    return place;
  };
  std::vector<std::pair<std::vector<std::size_t>, Component*>> keyed;
  keyed.reserve(components.size());
  for (Component* c : components) keyed.emplace_back(placeOf(c), c);
  // Components of one object keep their order on it.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].second;
}

// Goes by index because fn may add roots; those added to a group before its loop ends are visited
// too.
void Engine::forEachRoot(const std::function<void(GameObject&)>& fn) {
  for (std::size_t i = 0; i < scene_->roots_.size(); ++i) fn(*scene_->roots_[i]);
  for (std::size_t i = 0; i < keptAlive_.size(); ++i) fn(*keptAlive_[i]);
}

// Depth first, a parent before its children. An inactive object hides everything below it, even a
// child with the tag.
GameObject* Engine::findWithTagIn(GameObject& o, std::string_view tag) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.tag() == tag) return &o;
  for (const auto& c : o.children()) {
    if (GameObject* g = findWithTagIn(*c, tag)) return g;
  }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  forEachRoot([&](GameObject& root) {
    if (!found) found = findWithTagIn(root, tag);
  });
  return found;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (const auto& c : o.children()) walk(*c);
  };
  forEachRoot(walk);
}

// "Truck/Wheel/Hub" looks for a root "Truck" and asks it for "Wheel/Hub"; without a slash the rest
// is empty. When a root of that name lacks the child, the next root of the same name is tried.
// Activity is not checked here, unlike in the tag searches.
GameObject* Engine::find(std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  GameObject* found = nullptr;
  forEachRoot([&](GameObject& root) {
    if (!found && root.name() == rootName) found = root.findChild(rest);
  });
  return found;
}

// Walks all objects on every call and compares type names exactly. includeInactive is about
// objects only: a disabled component on an active object is found either way.
std::vector<Component*> Engine::findComponentsByName(std::string_view typeName, bool includeInactive) {
  std::vector<Component*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (c->typeName() == typeName) out.push_back(c.get());
    }
    for (const auto& child : o.children()) walk(*child);
  };
  forEachRoot(walk);
  return out;
}

// --- Scenes -----------------------------------------------------------------------------------

std::filesystem::path Engine::scenePath(std::string_view name) const {
  // Scene names come from scene data and the scene list: never a file outside the assets.
  if (!AssetPath::problem(name).empty()) return {};
  // "harbor" becomes scenes/harbor.json under the assets folder. A refused name gives the empty
  // path above, which does not exist, so the loaders report it as an unknown scene.
  return config_.assetsDir / "scenes" / (std::string(name) + ".json");
}

std::optional<std::string> Engine::sceneNameForIndex(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) return std::nullopt;
  return buildScenes_[buildIndex];
}

// A scene outside the build list gets -1 and can still be loaded by name.
static int indexOfScene(const std::vector<std::string>& build, std::string_view name) {
  for (std::size_t i = 0; i < build.size(); ++i) {
    if (build[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Notes the request for endOfFrame. A second call in the same frame replaces the first.
bool Engine::loadScene(std::string_view name) {
  if (!std::filesystem::exists(scenePath(name))) {
    Log::error("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pendingLoad_ = std::make_pair(std::string(name), indexOfScene(buildScenes_, name));
  return true;
}

bool Engine::loadScene(int buildIndex) {
  auto name = sceneNameForIndex(buildIndex);
  if (!name) {
    Log::error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  return loadScene(*name);
}

// The operation is never null. For an unknown scene it comes back with failed_ set and is not
// queued, so endOfFrame never touches it.
std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName_ = std::string(name);
  if (!std::filesystem::exists(scenePath(name))) {
    Log::error("no scene named \"" + std::string(name) + "\"");
    op->failed_ = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int buildIndex) {
  auto name = sceneNameForIndex(buildIndex);
  if (!name) {
    Log::error("no scene with build index " + std::to_string(buildIndex));
    auto op = std::make_shared<SceneLoadOperation>();
    op->failed_ = true;
    return op;
  }
  return loadSceneAsync(*name);
}

void Engine::unloadScene() {
  // Roots kept alive leave the scene first; everything else is torn down in scene order.
  std::vector<std::unique_ptr<GameObject>> roots;
  // The scene is empty while the hooks run, so a search from an onDestroy no longer finds these
  // objects and keepAlive can no longer rescue them.
  roots.swap(scene_->roots_);
  for (auto& root : roots) tearDown(*root);
  roots.clear();
  // References to the objects just freed are null now. Those to kept-alive objects stay, and
  // endOfFrame still destroys them.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [](const Ref<GameObject>& r) { return !r; }),
                        pendingDestroy_.end());
  compactLists();
}

/// A scene read and built, not yet current, with what its loader had to say.
struct Engine::BuiltScene {
  std::string name;
  int buildIndex = -1;
  // Set when the file could not be read. An empty scene pointer without it means that parsing
  // failed, with the reasons in the report.
  std::string readError;
  SceneReport report;
  std::unique_ptr<Scene> scene;
};

// Logs nothing: errors travel in the result, and replaceScene logs them when the scene is really
// wanted.
std::unique_ptr<Engine::BuiltScene> Engine::buildScene(const std::string& name, int buildIndex) {
  auto built = std::make_unique<BuiltScene>();
  built->name = name;
  built->buildIndex = buildIndex;
  RegularFile::Contents text = RegularFile::read(scenePath(name), SceneLoader::kMaxFileBytes);
  if (!text.read()) {
    built->readError = "cannot read scene file " + scenePath(name).string() + ": " + text.error;
    return built;
  }
  built->scene = SceneLoader::parse(*this, name, buildIndex, text.bytes, scenePath(name).string(), built->report);
  return built;
}

void Engine::prepareScene(std::string_view name) {
  dropPrepared();
  prepared_ = buildScene(std::string(name), indexOfScene(buildScenes_, name));
}

void Engine::dropPrepared() {
  if (!prepared_) return;
  if (prepared_->scene) {
    for (auto& root : prepared_->scene->roots_) tearDown(*root);
  }
  prepared_.reset();
}

bool Engine::replaceScene(const std::string& name, int buildIndex) {
  std::unique_ptr<BuiltScene> built;
  // Moving it out leaves prepared_ null, so dropPrepared has nothing to do. A prepared scene with
  // another name or index is thrown away.
  if (prepared_ && prepared_->name == name && prepared_->buildIndex == buildIndex) built = std::move(prepared_);
  dropPrepared();
  if (!built) built = buildScene(name, buildIndex);
  if (!built->readError.empty()) {
    Log::error(built->readError);
    return false;
  }
  for (const auto& issue : built->report.issues) Log::error(issue.text());
  if (!built->scene) return false;
  if (built->report.wrongTypes > 0) {
    Log::error("scene " + name + " holds " + std::to_string(built->report.wrongTypes) +
               " value(s) of the wrong type and is not played (convoy --check-scenes lists them)");
    return false;
  }
  // All that can refuse the new scene comes before this line, so after a failed load the old scene
  // plays on.
  unloadScene();
  scene_ = std::move(built->scene);
  activateRoots();
  Log::info("scene " + name + " loaded");
  return true;
}

void Engine::activateRoots() {
  ++sceneLoads_;
  // Before the activation, so that effects begun by an awake or onEnable of the new scene are not
  // wiped.
  effects_->clear();
  // A hook may create roots or move one to the kept-alive ones, which changes roots_ during the
  // loop. The copied pointers stay good, since destroys wait for the end of the frame.
  std::vector<GameObject*> roots;
  for (auto& r : scene_->roots_) roots.push_back(r.get());
  for (GameObject* r : roots) r->refreshActivation(true);
}

// The old scene's objects are freed before this returns, so it must not be called from a hook of
// one of them; loadScene is the way from there.
bool Engine::loadSceneNow(std::string_view name) {
  return replaceScene(std::string(name), indexOfScene(buildScenes_, name));
}

// The scene gets index -1. Issues are logged but do not stop it as long as the parser returned a
// scene.
bool Engine::loadSceneFromText(std::string_view name, std::string_view json) {
  SceneReport report;
  auto loaded = SceneLoader::parse(*this, std::string(name), -1, json, std::string(name), report);
  for (const auto& issue : report.issues) Log::error(issue.text());
  if (!loaded) return false;
  unloadScene();
  scene_ = std::move(loaded);
  activateRoots();
  return true;
}

// --- The frame --------------------------------------------------------------------------------

void Engine::frame(float unscaledDeltaTime) {
  // Negative values and NaN both fail the comparison and count as no time.
  float dt = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = dt;
  time_.unscaledTime_ += dt;
  // While play is held game time stands still, but the hooks still run and the unscaled clock goes
  // on.
  time_.deltaTime_ = playHeld_ ? 0.0f : dt * time_.timeScale_;
  time_.time_ += time_.deltaTime_;

  runPendingStarts();

  // Physics: whole fixed steps of game time, at most maxStepsPerFrame of them.
  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  // With steps of 0.02 s, a frame of 0.05 s runs two and carries 0.01 s over. The 1e-9 keeps
  // rounding from putting off a step that is due.
  while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_ && steps < time_.maxStepsPerFrame_) {
    time_.inFixedStep_ = true;
    dispatch(kFixed, &Component::fixedUpdate, "fixedUpdate");
    if (physics_) physics_->step(time_.fixedDeltaTime_);
    time_.inFixedStep_ = false;
    time_.fixedAccumulator_ -= time_.fixedDeltaTime_;
    ++steps;
  }
  // With steps of 0.02 s and a limit of 5, 0.15 s leaves 0.05 s, which is dropped. From 0.11 s
  // only 0.01 s is left, less than a step, and it is carried over as usual.
  if (steps == time_.maxStepsPerFrame_ && time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_) {
    // Catching up would make the next frame longer still: the rest of this one is dropped.
    if (time_.droppedTime_ == 0.0) {
      Log::warning("physics fell behind: " + std::to_string(steps) + " steps in one frame, " +
                   std::to_string(time_.fixedAccumulator_) + " s of game time dropped (later drops are not logged)");
    }
    time_.droppedTime_ += time_.fixedAccumulator_;
    time_.fixedAccumulator_ = 0.0;
  }

  // Components brought live during the fixed steps start here and so get their update in this same
  // frame.
  runPendingStarts();
  dispatch(kUpdate, &Component::update, "update");
  sequences_.resumeDue();
  if (services_) services_->update(time_.unscaledTime());
  dispatch(kLate, &Component::lateUpdate, "lateUpdate");
  dispatch(kGui, &Component::onGui, "onGui");
  if (afterGui_) afterGui_();
  // Comes after the last dispatch loop, so components can be freed and the lists compacted.
  endOfFrame();
}

void Engine::endOfFrame() {
  // Deferred destroys, in the order they were asked for.
  for (std::size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
    if (Component* c = pendingComponentDestroy_[i].get()) {
      // The hooks run while the owner still holds the component; the erase below frees it.
      destroyComponentNow(*c);
      GameObject& owner = c->gameObject();
      auto& comps = owner.components_;
      comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }),
                  comps.end());
    }
  }
  pendingComponentDestroy_.clear();
  // An onDestroy may ask for more destroys: objects added here are handled in this same loop,
  // components wait for the next frame.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    if (GameObject* o = pendingDestroy_[i].get()) destroyNow(*o);
  }
  pendingDestroy_.clear();
  compactLists();

  // Background loads move on by one step per frame and replace the scene when done.
  for (std::size_t i = 0; i < asyncLoads_.size();) {
    // A copy of the shared pointer, so the operation outlives its removal from the list.
    auto op = asyncLoads_[i];
    // With 3 frames left and progress 0, two frames show 0.3 and 0.6, and the third replaces the
    // scene. The cap of 0.9 leaves 1.0 to a finished load.
    if (--op->framesLeft_ > 0) {
      op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
      ++i;
      continue;
    }
    asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    // A newer load of any kind wins; this one completes the same frame.
    if (!replaceScene(op->sceneName_, indexOfScene(buildScenes_, op->sceneName_))) op->failed_ = true;
    // Set after a failure too, so whoever waits for done_ has to look at failed_ as well.
    op->progress_ = 1.0f;
    op->done_ = true;
    asyncLoads_.clear();
    pendingLoad_.reset();
    break;
  }
  if (pendingLoad_) {
    auto [name, index] = *pendingLoad_;
    // Cleared before the scene is replaced, as are the background loads, so a load asked for by an
    // awake of the new scene is kept for a later frame.
    pendingLoad_.reset();
    asyncLoads_.clear();
    replaceScene(name, index);
  }
  input_.endFrame();
}

}  // namespace engine
