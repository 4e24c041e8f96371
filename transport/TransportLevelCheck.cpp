/*
 * Finds the gameplay controllers in a scene and follows each of their transport levels through its
 * mission: the opening scenario, the intermediate parkings with their changes of vehicle, and the
 * closing walkers. Along the way it tests the references, components and children that each step
 * uses. Gaps are collected in the scene report instead of thrown, and the helpers pass null on
 * silently, so one empty field does not set off a chain of follow-up messages. The number of the
 * vehicle being driven is handed from stage to stage, since later checks depend on it.
 */
#include "transport/TransportLevelCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

#include "hud/RadarSystem.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/TimeScript.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TextFormat.h"
#include "platform/car/CarCamera.h"
#include "platform/car/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/soundManagerGamePlay.h"
#include "state/GameConstants.h"
#include "transport/Arrowm.h"
#include "transport/CameraMounts.h"
#include "transport/LevelsArchitecture.h"
#include "transport/LookAt.h"
#include "transport/LookAtTargetController.h"
#include "transport/Parking.h"
#include "transport/PassengerDestroy.h"
#include "transport/Water_TriggreScript.h"
#include "vehicles/ControlPanel.h"
#include "vehicles/HelicopterController.h"
#include "vehicles/SubmarineController.h"

namespace convoy {
namespace {

using engine::GameObject;
using ObjectRef = engine::Ref<GameObject>;

// Level rules are written as lists of level numbers; a number in none of them gets the default
// treatment.
bool in(int32_t level, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), level) != set.end();
}

// Visits parents before children and does not test the active state, so switched-off objects are
// checked as well.
void forEachObject(const engine::Scene& scene, const std::function<void(GameObject&)>& visit) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (const auto& c : o.children()) walk(*c);
  };
  for (const auto& root : scene.roots()) walk(*root);
}

/// True when (x, z) of `p` lies over the box of a water trigger (the river's, a harbour's): the
/// water's fail volume lies under every surface the ship may float on.
bool overWater(const engine::Scene& scene, engine::Vector3 p) {
  bool found = false;
  // The walk cannot be broken off, so once found is set the remaining objects return at once.
  forEachObject(scene, [&](GameObject& o) {
    auto* box = o.getComponent<engine::BoxCollider>();
    if (found || !box || !box->isTrigger || !o.getComponent<Water_TriggreScript>()) return;
    const engine::Transform& t = o.transform();
    // Two opposite corners are taken to world space and sorted per axis, because a turned or
    // mirrored object can swap them. Height is ignored. A box of size (10, 2, 6) centred on an
    // unturned, unscaled object at (100, 0, 50) covers x 95 to 105 and z 47 to 53, borders
    // included.
    engine::Vector3 a = t.transformPoint(box->center - box->size * 0.5f);
    engine::Vector3 b = t.transformPoint(box->center + box->size * 0.5f);
    found = std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z);
  });
  return found;
}

/// Reports about one scene file.
struct Report {
  const engine::Scene& scene;
  const std::string& file;
  engine::SceneReport& out;
  std::set<std::string> seen;  // each message once

  void problem(const GameObject& where, const std::string& message) {
    // The key joins path and message, so the same text on two objects is kept twice, while a
    // vehicle or camera tested in several stages with the same words is reported once.
    if (seen.insert(where.path() + "\n" + message).second) out.issues.push_back({file, where.path(), message});
  }
};

/// The checks of one transport level object, following its mission the way it plays.
class LevelCheck {
 public:
  // Keeps references to the report and the setup, so both must outlive the check.
  LevelCheck(Report& report, const LevelsArchitecture& setup, int32_t level)
      : report_(report), l_(setup), level_(level), where_(setup.gameObject()) {}

  // The order matters: common works out how many intermediate parkings there are, and stages needs
  // that count as well as the vehicle number the scenario ends with.
  void run() {
    common();
    int32_t vehicleNo = scenario();
    stages(vehicleNo);
  }

 private:
  // The level number is part of the text, so the same gap in two levels is not merged into one
  // report. The place given is the level object, even when the gap lies on something it refers to.
  void problem(const std::string& message) {
    report_.problem(where_, "transport level " + std::to_string(level_) + ": " + message);
  }

  // Returns the object, or null after reporting the empty field. The result can go straight into
  // needOn or needChild, which stay silent on null, so an empty arrow gives one message and not a
  // second one about its missing Arrowm.
  GameObject* need(const ObjectRef& ref, const std::string& field, const std::string& user) {
    if (GameObject* o = ref.get()) return o;
    problem(field + " is empty, needed by " + user);
    return nullptr;
  }

  template <class T>
  T* needOn(GameObject* o, const std::string& what, const std::string& component, const std::string& user,
            bool inChildren = false) {
    // Null means that the caller has already dealt with the missing object, or reports it
    // elsewhere.
    if (!o) return nullptr;
    T* t = inChildren ? o->getComponentInChildren<T>(true) : o->getComponent<T>();
    if (!t) problem(what + " (" + o->path() + ") has no " + component + (inChildren ? " in it or its children" : "") +
                    ", needed by " + user);
    return t;
  }

  // Tests the index against the child count before asking for the child, and hands back null when
  // it is out of range so that lookups can be nested.
  GameObject* needChild(GameObject* o, std::size_t index, const std::string& what, const std::string& user) {
    if (!o) return nullptr;
    if (index < o->childCount()) return &o->child(index);
    problem(what + " (" + o->path() + ") has no child " + std::to_string(index) + ", needed by " + user);
    return nullptr;
  }

  // The list entry is tested for each user, so a message can name the step that needs it. The
  // closer look at the vehicle itself runs once per level, guarded by checkedVehicles_. With 4
  // entries, index 4 is reported as having no entry and no list access is made.
  GameObject* vehicle(int32_t index, const std::string& user) {
    std::string what = "vehicle[" + std::to_string(index) + "]";
    if (index < 0 || static_cast<std::size_t>(index) >= l_.vehicle.size()) {
      problem("the vehicle list has no entry " + std::to_string(index) + ", needed by " + user + " as " + what);
      return nullptr;
    }
    GameObject* v = need(l_.vehicle[static_cast<std::size_t>(index)], what, user);
    // insert reports true just the first time a number is added; a vehicle met again in a later
    // stage skips the body checks.
    if (v && checkedVehicles_.insert(index).second) vehicleBody(v, index);
    return v;
  }

  /// A vehicle the player drives: a body, a car (not the ship) and a collider the parkings see.
  void vehicleBody(GameObject* v, int32_t index) {
    std::string what = "vehicle[" + std::to_string(index) + "]";
    needOn<engine::Rigidbody>(v, what, "Rigidbody", "freezing and releasing the vehicle");
    // The ship is exempt from the car rule; ship() asks it for a SubmarineController instead.
    if (index != static_cast<int32_t>(VehicleNo::Ship)) needOn<engine::CarController>(v, what, "CarController", "ResetVehicle");
    std::vector<engine::Collider*> colliders;
    v->getComponentsInChildren<engine::Collider>(colliders, true);
    // One solid collider is enough, but the tag must sit on the collider's own object: the
    // parkings compare the tag of the object that the collider belongs to, not of the vehicle's
    // root.
    bool seen = std::any_of(colliders.begin(), colliders.end(), [](engine::Collider* c) {
      return !c->isTrigger && c->gameObject().compareTag("Player");
    });
    if (!seen) problem(what + " (" + v->path() + ") has no solid collider on an object tagged Player; parkings and water would not notice it");
    // A view mounted inside the body shows nothing but the vehicle's own walls.
    const CameraMounts* mounts = v->getComponent<CameraMounts>();
    std::optional<CameraMounts::Box> body = CameraMounts::bodyOf(*v);
    // The test applies to mounts set on the vehicle itself. Without them the views are placed from
    // the colliders, and without a body box there is nothing to compare with.
    if (mounts && body) {
      if (body->contains(mounts->closeView)) problem(what + " (" + v->path() + ") has its close view inside its body");
      if (body->contains(mounts->highView)) problem(what + " (" + v->path() + ") has its high view inside its body");
    }
  }

  // The far-clipping rule expects the camera exactly two levels down, at the rig's first child's
  // first child, whereas the CarCamera may sit anywhere in the rig. Callers without that rule,
  // such as the bus scenario, pass false and skip the deeper lookups.
  void chaseCamera(const std::string& user, bool farClipping) {
    GameObject* rig = need(l_.RcMainCam, "RcMainCam", user);
    needOn<engine::CarCamera>(rig, "RcMainCam", "CarCamera", user, true);
    if (!farClipping || !rig) return;
    GameObject* first = needChild(rig, 0, "RcMainCam", "the far-clipping rule");
    GameObject* camera = needChild(first, 0, "RcMainCam's first child", "the far-clipping rule");
    needOn<engine::Camera>(camera, "RcMainCam's first child's first child", "Camera", "the far-clipping rule");
  }

  // Shared by the bus, ship and car scenarios. Levels 1 and 7 also need the second group of
  // criminals.
  void simplestart() {
    need(l_.submarineControls, "submarineControls", "simplestart");
    need(l_.Zevcontrol, "Zevcontrol", "simplestart");
    if (in(level_, {1, 7})) need(l_.criminals_2, "criminals_2", "simplestart");
  }

  void common() {
    if (where_.activeSelf()) problem("the level object is active in the scene; it would play whatever level is chosen");
    // Written as a negated comparison so that a NaN is reported too. 90 passes; 90.5 fails the
    // floor test, and 0 fails the first one.
    if (!(l_.timerval > 0.0f) || std::floor(l_.timerval) != l_.timerval) {
      problem("timerval " + engine::formatFloat(l_.timerval) + " is not a whole number of seconds above 0; the clock would never reach exactly 0");
    }
    if (l_.TotalNoEnemies < 0) problem("TotalNoEnemies is " + std::to_string(l_.TotalNoEnemies) + ", below 0");
    // Both ends are allowed: with a total of 5, remaining counts 0 to 5 pass, while 6 and -1 are
    // reported.
    if (l_.RemainingNoEnemies > l_.TotalNoEnemies || l_.RemainingNoEnemies < 0) {
      problem("RemainingNoEnemies " + std::to_string(l_.RemainingNoEnemies) + " is outside 0 to TotalNoEnemies (" +
              std::to_string(l_.TotalNoEnemies) + ")");
    }
    needOn<Arrowm>(need(l_.arrow, "arrow", "the start of the level"), "arrow", "Arrowm", "the start of the level");
    for (std::size_t i = 0; i < l_.GpButtons.size(); ++i) {
      if (!l_.GpButtons[i]) problem("GpButtons[" + std::to_string(i) + "] is empty, needed by ButtonsActive and ButtonsDeActive");
    }
    // Levels 6 and 10 are left out, so their cut-scene fields may stay empty.
    if (in(level_, {1, 2, 3, 4, 5, 7, 8, 9})) {
      need(l_.cutScene, "cutScene", "the opening cut-scene");
      need(l_.SceneStart, "SceneStart", "the opening cut-scene");
      if (l_.cutSceneDelay < 0) problem("cutSceneDelay is below 0");
    }
    parkings();
  }

  // Checks each target and works out how far the mission runs. finalIndex_ becomes the first entry
  // with last set, and intermediates_ the number of parkings before it, which stages then uses as
  // its loop limit.
  void parkings() {
    const auto& list = l_.ParkingObjects;
    if (list.empty()) {
      problem("ParkingObjects is empty; the level needs at least its final target");
      // intermediates_ is still 0 here, so stages goes straight on to the closing walkers.
      return;
    }
    finalIndex_ = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string what = "ParkingObjects[" + std::to_string(i) + "]";
      GameObject* o = need(list[i], what, "the mission");
      Parking* p = needOn<Parking>(o, what, "Parking", "the mission");
      // An entry without a Parking skips the remaining tests but keeps its place in the list, so
      // the indexes of the later targets do not shift.
      if (!p) continue;
      engine::Image* bar = needOn<engine::Image>(need(p->ParkingBar, what + " ParkingBar", "the parking"), what + " ParkingBar",
                                                 "Image", "the parking's progress", true);
      (void)bar;
      if (p->criminal) walkers(*p, what);
      // The first entry with last set wins; a later one is not reached and counts among the
      // surplus targets below.
      if (p->last && finalIndex_ < 0) finalIndex_ = static_cast<int32_t>(i);
      // The bus and helicopter scenarios never show the first target: the level data must.
      if (i == 0 && in(level_, {1, 3, 7, 9}) && !o->activeSelf()) {
        problem(what + " (" + o->path() + ") is inactive in the scene; this level's scenario does not show its first target");
      }
      // Later targets are shown one by one as the mission gets there.
      if (i > 0 && o->activeSelf()) {
        problem(what + " (" + o->path() + ") is active in the scene; it could be completed before its turn");
      }
    }
    if (finalIndex_ < 0) {
      problem("no entry of ParkingObjects has last set: the mission never ends (" + std::to_string(list.size()) +
              " targets, all intermediate; it needs one more target than its intermediate parkings)");
      // Without a final target the last entry is treated as one so that the other stages can still
      // be checked: 3 targets give 2 intermediates.
      intermediates_ = static_cast<int32_t>(list.size()) - 1;
    } else {
      // The index equals the count of targets before it: a final target at index 2 leaves parkings
      // 0 and 1 as intermediates.
      intermediates_ = finalIndex_;
      // The helicopter stage aims the guide arrow at the entry after the one it shows, so the
      // helicopter levels need one entry more after the final target: the arrow's last aim.
      const std::size_t aims = in(level_, {3, 9}) && finalIndex_ > 0 ? 1 : 0;
      // On level 3 with the final target at index 2, a list of 4 passes because 2 + 1 + 1 is not
      // below 4. A list of 5 reports 5 - 2 - 1 - 1 = 1 target as never reached.
      if (static_cast<std::size_t>(finalIndex_) + 1 + aims < list.size()) {
        problem("ParkingObjects[" + std::to_string(finalIndex_) + "] has last set, so the " +
                std::to_string(list.size() - static_cast<std::size_t>(finalIndex_) - 1 - aims) + " target(s) after it are never reached");
      }
    }
  }

  // Runs for a parking with criminal set. Each walker must be able to walk, which walker() tests,
  // and must be noticed by the boarding trigger, which the tag and collider tests cover.
  void walkers(const Parking& p, const std::string& what) {
    if (p.criminals.empty()) problem(what + " has criminal set but no criminals");
    for (std::size_t k = 0; k < p.criminals.size(); ++k) {
      std::string who = what + " criminals[" + std::to_string(k) + "]";
      GameObject* w = need(p.criminals[k], who, "the parking's walkers");
      if (!w) continue;
      walker(w, who, "the parking's walkers");
      if (!w->compareTag("criminal")) problem(who + " (" + w->path() + ") is not tagged criminal; the bus would not take it on");
      // Looked for on the walker itself and not on its children, because PassengerDestroy compares
      // the tag of the object that owns the collider.
      engine::Collider* c = w->getComponent<engine::Collider>();
      if (!c || !c->isTrigger) problem(who + " (" + w->path() + ") has no trigger collider; the bus would not notice it");
    }
  }

  // Used for parking walkers and closing walkers alike. It tests what LookAt::StartWalking uses:
  // the Animator with its Walk parameter, and the LookAt itself.
  void walker(GameObject* w, const std::string& who, const std::string& user) {
    engine::Animator* a = needOn<engine::Animator>(w, who, "Animator", user);
    LookAt* l = needOn<LookAt>(w, who, "LookAt", user);
    if (a && std::none_of(a->parameters.begin(), a->parameters.end(), [](const auto& p) { return p.name == "Walk"; })) {
      problem(who + " (" + w->path() + "): its Animator has no parameter Walk");
    }
    // The name is noted here and searched for at the end of stages, so walkers that share a pivot
    // cost one search.
    if (l) pivots_.insert(l->isDestinationStand ? LookAt::kStandPivot : LookAt::kBusPivot);
  }

  /// The opening scenario; returns the vehicle number it leaves active (-1 for none).
  int32_t scenario() {
    // The helicopter levels keep -1, which makes stages skip the boarding and loading checks that
    // need a numbered vehicle.
    int32_t v = -1;
    if (in(level_, {1, 7})) {
      v = static_cast<int32_t>(VehicleNo::Bus);
      vehicle(v, "BusActive");
      chaseCamera("BusActive", false);
      need(l_.trailertruckspawn, "trailertruckspawn", "BusActive");
      simplestart();
    } else if (in(level_, {3, 9})) {
      // The opening helicopter stage aims the arrow at entry 1, as entry 0 is already the first
      // target.
      helicopterStage(1);
    } else if (level_ == 4) {
      v = static_cast<int32_t>(VehicleNo::Ship);
      ship("shipActive", l_.truckspawn);
      need(l_.truckspawn, "truckspawn", "shipActive");
      radar(needOn<RadarSystem>(need(l_.submarine, "submarine", "the pause on level 4"), "submarine", "RadarSystem", "the pause on level 4"));
    } else {
      // 2, 5, 8 and any other number drive the jeep; 6 the tank, 10 the truck.
      v = level_ == 6 ? static_cast<int32_t>(VehicleNo::Tank) : level_ == 10 ? static_cast<int32_t>(VehicleNo::Truck)
                                                                               : static_cast<int32_t>(VehicleNo::Jeep);
      std::string user = level_ == 6 ? "TankActive" : level_ == 10 ? "TruckActive" : "JeepActive";
      GameObject* car = vehicle(v, user);
      need(l_.truckspawn, "truckspawn", user);
      // Level 10 is not asked for an intro camera; for the tank and the jeep it is the eighth
      // child, index 7.
      if (level_ != 10) needChild(car, 7, "vehicle[" + std::to_string(v) + "]", "CameraAnim (its intro camera)");
      chaseCamera(user, true);
      simplestart();
    }
    return v;
  }

  // The start point is a parameter because level 4 launches the ship from truckspawn and level 10
  // from trailertruckspawn. An empty one is passed over here; both callers report it themselves.
  void ship(const std::string& user, const ObjectRef& spawn) {
    GameObject* v = vehicle(static_cast<int32_t>(VehicleNo::Ship), user);
    if (auto* sub = needOn<SubmarineController>(v, "vehicle[5]", "SubmarineController", user)) {
      needOn<engine::Rigidbody>(need(sub->Movable, "the ship's Movable", user), "the ship's Movable", "Rigidbody", "freezing the idle ship");
      // need works on object references, so the component's object is handed in, or null if the
      // field is empty.
      need(sub->Joystick.get() ? &sub->Joystick->gameObject() : nullptr, "the ship's Joystick", user);
      need(sub->subMarineCamera.get() ? &sub->subMarineCamera->gameObject() : nullptr, "the ship's subMarineCamera", user);
      // The limit itself is already too high: with an upLimit of 100 a start at 69 passes and one
      // at 70 is reported.
      if (GameObject* at = spawn.get(); at && !(at->transform().position().y < sub->upLimit - 30.0f)) {
        problem("the ship starts at height " + engine::formatFloat(at->transform().position().y) + " (" + at->path() +
                "), not below upLimit - 30 (" + engine::formatFloat(sub->upLimit - 30.0f) + "): it could neither sail nor turn");
      }
      if (GameObject* at = spawn.get(); at && !overWater(report_.scene, at->transform().position())) {
        problem("the ship starts on land (" + at->path() + " lies over no water trigger)");
      }
    }
    need(l_.shipCamera, "shipCamera", user);
    need(l_.Zevcontrol, "Zevcontrol", user);
    need(l_.submarineControls, "submarineControls", user);
    for (std::size_t i = 0; i < l_.shipGP_Buttons.size(); ++i) {
      if (!l_.shipGP_Buttons[i]) problem("shipGP_Buttons[" + std::to_string(i) + "] is empty, needed by " + user);
    }
    simplestart();
  }

  void radar(const RadarSystem* r) {
    // Spare pictures are accepted: 2 tags with 3 pictures pass, 3 tags with 2 do not. A null radar
    // was already reported by the lookup that produced it.
    if (r && r->Navtexture.size() < r->EnemyTag.size()) {
      problem("the radar on " + r->gameObject().path() + " has " + std::to_string(r->EnemyTag.size()) + " tags but only " +
              std::to_string(r->Navtexture.size()) + " blip pictures");
    }
  }

  /// The flying helicopter: its controller and everything the flight and the crash use.
  void helicopter(const std::string& user) {
    // An empty HeliModal ends this check silently; helicopterStage reports it.
    GameObject* model = l_.HeliModal.get();
    auto* h = needOn<HelicopterController>(model, "HeliModal", "HelicopterController", user);
    if (!h) return;
    const std::string what = "the HelicopterController on " + model->path();
    // Takes a plain yes or no, so fields that refer to different component types can share one
    // message.
    auto ref = [&](bool present, const std::string& field) {
      if (!present) problem(what + ": " + field + " is empty");
    };
    ref(h->HelicopterModel.get(), "HelicopterModel");
    ref(h->HelicopterSound.get(), "HelicopterSound");
    ref(h->MainRotorController.get(), "MainRotorController");
    ref(h->SubRotorController.get(), "SubRotorController");
    ref(h->Router.get(), "Router");
    ref(h->HeliBody.get(), "HeliBody");
    ref(h->BlastBody.get(), "BlastBody");
    ref(h->Gameplay_Script_handler.get(), "Gameplay_Script_handler");
    needOn<engine::Rigidbody>(need(h->BlastRouter, "the helicopter's BlastRouter", user), "BlastRouter", "Rigidbody", "the crash");
    // This body is separate from the one on BlastRouter; the crash needs both.
    if (!model->getComponent<engine::Rigidbody>()) problem(what + ": its own object has no Rigidbody for the crash");
    if (auto* panel = h->ControlPanel.get()) {
      if (!panel->joystickValue) problem("the ControlPanel on " + panel->gameObject().path() + " has no joystickValue");
      bool under = false;
      // Climbs from the panel through its parents until it meets Helicontrol or runs out of
      // parents. The panel's own object counts, so it may itself be Helicontrol. If Helicontrol is
      // empty, the climb finds nothing and the next test holds the message back.
      for (const GameObject* o = &panel->gameObject(); o && !under; o = o->parent()) under = o == l_.Helicontrol.get();
      if (l_.Helicontrol && !under) {
        problem(what + ": its ControlPanel is not under Helicontrol, which the helicopter stage shows");
      }
    } else {
      problem(what + ": ControlPanel is empty");
    }
    if (!(h->floatStrength > 0.0f)) problem(what + ": floatStrength is not above 0; it could not hover");
  }

  // counter is the index of the target the guide arrow aims at. The opening passes 1, and the
  // change after parking k passes k + 2, one beyond the target shown next.
  void helicopterStage(int32_t counter) {
    const std::string user = "the helicopter stage";
    helicopter(user);
    need(l_.jeep, "jeep", user);
    need(l_.DummyHeli, "DummyHeli", user);
    need(l_.HelicopterData, "HelicopterData", user);
    need(l_.HeliModal, "HeliModal", user);
    need(l_.HelicopterSpawnPos, "HelicopterSpawnPos", user);
    need(l_.Helicontrol, "Helicontrol", user);
    need(l_.Zevcontrol, "Zevcontrol", user);
    need(l_.RcMainCam, "RcMainCam", user);
    needChild(need(l_.Helicopter, "Helicopter", user), 0, "Helicopter", user);
    needOn<LookAtTargetController>(need(l_.HeliArrow, "HeliArrow", user), "HeliArrow", "LookAtTargetController", user);
    // Tests just that the entry exists; parkings() has already tested what it holds.
    if (static_cast<std::size_t>(counter) >= l_.ParkingObjects.size()) {
      problem(user + " aims at ParkingObjects[" + std::to_string(counter) + "], which does not exist");
    }
  }

  /// Each intermediate parking, in order, then the closing sequence.
  void stages(int32_t v) {
    for (int32_t k = 0; k < intermediates_; ++k) {
      const std::string at = "the parking at ParkingObjects[" + std::to_string(k) + "]";
      // Empty entries were reported by parkings(), so here they simply give a null Parking.
      Parking* p = l_.ParkingObjects[static_cast<std::size_t>(k)] ? l_.ParkingObjects[static_cast<std::size_t>(k)]->getComponent<Parking>() : nullptr;
      if (p && p->criminal && v >= 0) boarding(v, k);
      if (in(level_, {1, 6, 7, 10}) && v >= 0) {
        GameObject* car = vehicle(v, "ScendoryObj after " + at);
        // Index 8 is also the child that PassengerDestroy hides once a walker has boarded.
        needChild(car, 8, "vehicle[" + std::to_string(v) + "]", "ScendoryObj (what the loading shows)");
      }
      needOn<LookAtTargetController>(need(l_.HeliArrow, "HeliArrow", "Parking_Done"), "HeliArrow", "LookAtTargetController", "Parking_Done");
      // Levels 2 and 8 keep their vehicle, so neither the change nor the reset button is checked
      // for them.
      if (in(level_, {2, 8})) continue;
      // After parking 0 the mission shows target 1, and the helicopter's arrow aims at entry 2;
      // hence k + 2.
      v = changeOfVehicle(v, k + 2);
      need(l_.resetButton, "resetButton", "ParkVehicleInTruck");
    }
    // Must come before the pivot loop, because the closing walkers can add names to pivots_.
    needClosingWalkers();
    for (const std::string& name : pivots_) pivot(name);
  }

  /// The walkers of a parking board the vehicle of that stage through its PassengerDestroy.
  void boarding(int32_t v, int32_t k) {
    // Without a vehicle there is no door to look for, and vehicle() has already reported the gap.
    GameObject* car = vehicle(v, "boarding");
    if (!car) return;
    auto* door = car->getComponentInChildren<PassengerDestroy>(true);
    if (!door) {
      problem("the walkers of ParkingObjects[" + std::to_string(k) + "] cannot get on: vehicle[" + std::to_string(v) +
              "] (" + car->path() + ") has no PassengerDestroy");
      return;
    }
    // Bus is a field of its own and need not be the vehicle the door was found on, so its body is
    // tested separately.
    if (!door->Bus || !door->Bus->getComponent<engine::Rigidbody>()) {
      problem("the PassengerDestroy on " + door->gameObject().path() + " has no Bus with a Rigidbody");
    }
    engine::Collider* c = door->gameObject().getComponent<engine::Collider>();
    if (!c || !c->isTrigger) problem("the PassengerDestroy on " + door->gameObject().path() + " has no trigger collider");
    if (door->gameObject().compareTag("Player")) {
      problem("the boarding trigger " + door->gameObject().path() + " is tagged Player; parkings would count it as the vehicle");
    }
  }

  // Checks what the switch after a parking uses and returns the number of the vehicle driven next.
  // Levels without a numbered change return v as it came, so the helicopter levels stay at -1.
  int32_t changeOfVehicle(int32_t v, int32_t counterAfter) {
    const std::string user = "ParkVehicleInTruck";
    if (in(level_, {4, 5})) {
      need(l_.DummyTruck, "DummyTruck", user);
      // The old vehicle is checked before v is overwritten, since the switch uses both.
      if (v >= 0) vehicle(v, "TrailerTruck (the vehicle it replaces)");
      v = static_cast<int32_t>(VehicleNo::TrailerTruck);
      vehicle(v, "TrailerTruck");
      need(l_.trailertruckspawn, "trailertruckspawn", "TrailerTruck");
      chaseCamera("TrailerTruck", true);
    }
    // On level 10 this block runs first and the ship block below then replaces the result, so both
    // the tank transporter and the ship are checked at each change.
    if (in(level_, {6, 10})) {
      need(l_.DummyTruck, "DummyTruck", user);
      if (v >= 0) vehicle(v, "TankTruckActiveMiddle (the vehicle it replaces)");
      v = static_cast<int32_t>(VehicleNo::TankTransporter);
      vehicle(v, "TankTruckActiveMiddle");
      need(l_.trailertruckspawn, "trailertruckspawn", "TankTruckActiveMiddle");
      chaseCamera("TankTruckActiveMiddle", true);
    }
    if (in(level_, {3, 9})) helicopterStage(counterAfter);
    if (level_ == 10) {
      need(l_.Truck, "Truck", user);
      ship("shipActive", l_.trailertruckspawn);
      need(l_.trailertruckspawn, "trailertruckspawn", "shipActive");
      v = static_cast<int32_t>(VehicleNo::Ship);
    }
    return v;
  }

  // Levels 1, 7 and 10 close with the first two children of the criminals group walking. An empty
  // group gives one message, since needChild is silent on null.
  void needClosingWalkers() {
    if (!in(level_, {1, 7, 10})) return;
    GameObject* group = need(l_.criminals, "criminals", "the closing sequence");
    for (std::size_t i = 0; i < 2; ++i) {
      GameObject* w = needChild(group, i, "criminals", "the closing sequence");
      if (w) walker(w, "criminals child " + std::to_string(i), "the closing sequence");
    }
  }

  // LookAt takes the first object with the exact name, so none leaves it without a goal and a
  // second one makes the choice depend on scene order.
  void pivot(const std::string& name) {
    std::vector<GameObject*> found;
    forEachObject(report_.scene, [&](GameObject& o) {
      if (o.name() == name) found.push_back(&o);
    });
    if (found.empty()) {
      report_.problem(where_, "transport level " + std::to_string(level_) + ": no object is named " + name +
                                  "; its walkers would have nothing to walk to");
    } else if (found.size() > 1) {
      // This text carries no level number, so several levels sharing the duplicate pivot produce a
      // single report.
      report_.problem(*found[1], "a second object named " + name + "; walkers always take the first, " + found[0]->path());
    }
  }

  Report& report_;
  const LevelsArchitecture& l_;
  int32_t level_;
  GameObject& where_;
  // Index of the first target with last set, or -1 if there is none.
  int32_t finalIndex_ = -1;
  // Number of parkings before the final one; written by parkings() and read by stages().
  int32_t intermediates_ = 0;
  // Vehicle numbers whose body has been checked for this level.
  std::set<int32_t> checkedVehicles_;
  // Pivot names the walkers will search for, gathered by walker().
  std::set<std::string> pivots_;
};

/// What the controller itself needs for a transport level to start, pause and end.
void checkController(Report& report, const Gameplay_Script_Handler& g) {
  const GameObject& where = g.gameObject();
  // Reports an empty field under the controller's name and still returns the pointer, so callers
  // can test further or ignore it.
  auto need = [&](const ObjectRef& ref, const std::string& field) -> GameObject* {
    if (!ref) report.problem(where, "Gameplay_Script_Handler." + field + " is empty");
    return ref.get();
  };
  if (!where.getComponent<TimeScript>()) {
    report.problem(where, "the gameplay controller's object has no TimeScript; the briefing and the level timer need one there");
  }
  if (GameObject* panel = need(g.objective_dailoug, "objective_dailoug")) {
    // Each child count is tested before the child is taken, so a panel with too few children ends
    // in the message below.
    GameObject* box = panel->childCount() > 1 ? &panel->child(1) : nullptr;
    GameObject* message = box && box->childCount() > 0 ? &box->child(0) : nullptr;
    if (!message || !message->getComponent<engine::Text>()) {
      report.problem(where, "objective_dailoug (" + panel->path() + ") needs its message Text at child 1, child 0");
    }
  }
  // Pairs each field's address with its name; these fields are tested for being set and nothing
  // more.
  for (const auto& [ref, field] : {std::pair{&g.pause_dailoug, "pause_dailoug"}, {&g.level_complete, "level_complete"},
                                   {&g.level_fail, "level_fail"}, {&g.RateUsDialogue, "RateUsDialogue"},
                                   {&g.gp_1, "gp_1"}, {&g.gp_2, "gp_2"}, {&g.gp_3, "gp_3"}, {&g.gp_4, "gp_4"},
                                   {&g.camPos, "camPos"}}) {
    need(*ref, field);
  }
  if (GameObject* truck = need(g.Truck, "Truck")) {
    if (!truck->getComponent<engine::Rigidbody>()) report.problem(where, "Truck (" + truck->path() + ") has no Rigidbody to freeze");
  }
  if (!g.soundManagerGamePlayHandler) report.problem(where, "Gameplay_Script_Handler.soundManagerGamePlayHandler is empty");
  if (!g.TargetsKilled) report.problem(where, "Gameplay_Script_Handler.TargetsKilled is empty");
  // Counts up to the highest camera present, not how many there are: with just the third one set,
  // 3 slots are needed, and a total of 2 is reported.
  int32_t slots = g.main_camera ? 1 : 0;
  if (g.second_camera) slots = 2;
  if (g.third_camera) slots = 3;
  if (g.totalCamerasUsed_MainCameras < slots) {
    report.problem(where, "totalCamerasUsed_MainCameras is " + std::to_string(g.totalCamerasUsed_MainCameras) +
                              ", too few slots for the view cameras present (" + std::to_string(slots) + ")");
  }
}

}  // namespace

void checkTransportLevels(engine::Engine&, const engine::Scene& scene, const std::string& file, engine::SceneReport& out) {
  // One Report serves the whole scene, so repeated messages are dropped across its levels and
  // controllers.
  Report report{scene, file, out, {}};
  forEachObject(scene, [&](GameObject& o) {
    auto* g = o.getComponent<Gameplay_Script_Handler>();
    if (!g) return;
    // The upper bound is tested even for a controller without transport levels; the lower bound
    // waits for checkController.
    if (g->totalCamerasUsed_MainCameras > Gameplay_Script_Handler::kMaxCameraSlots) {
      report.problem(o, "totalCamerasUsed_MainCameras is " + std::to_string(g->totalCamerasUsed_MainCameras) +
                            ", more than the " + std::to_string(Gameplay_Script_Handler::kMaxCameraSlots) + " slots a level may have");
    }
    const auto& levels = g->totalLevels_Transport;
    bool any = false;
    // The index is the level number, so entry 0 is skipped. Empty entries and objects without a
    // LevelsArchitecture are passed over without a message.
    for (std::size_t n = 1; n < levels.size(); ++n) {
      GameObject* level = levels[n].get();
      auto* setup = level ? level->getComponent<LevelsArchitecture>() : nullptr;
      if (!setup) continue;
      any = true;
      LevelCheck(report, *setup, static_cast<int32_t>(n)).run();
    }
    // A controller with no transport level set up is not held to these rules.
    if (any) checkController(report, *g);
  });
}

}  // namespace convoy
