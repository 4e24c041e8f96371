#include "transport/LevelsArchitecture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "hud/StageFade.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/RoadNode.h"
#include "levelplay/TimeScript.h"
#include "platform/services/Services.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/car/CarCamera.h"
#include "platform/car/CarController.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "state/GameConstants.h"
#include "transport/Arrowm.h"
#include "transport/LookAt.h"
#include "transport/LookAtTargetController.h"

namespace convoy {
namespace {

// A vehicle given to the player, or kept for the next stage, faces the way on within this much
// (degrees); the way is set by the first point of it further than kFirstStretch (m).
constexpr float kFacingLeeway = 45.0f;
constexpr float kFirstStretch = 8.0f;

}  // namespace

// Set in awake, so it refers to the instance that woke last.
engine::Ref<LevelsArchitecture> LevelsArchitecture::larch;

void LevelsArchitecture::describe(engine::TypeBuilder<LevelsArchitecture>& t) {
  using L = LevelsArchitecture;
  t.field("timerval", &L::timerval).field("Truck", &L::Truck).field("jeep", &L::jeep);
  t.field("DummyTruck", &L::DummyTruck).field("vehicle", &L::vehicle);
  t.field("HelicopterSpawnPos", &L::HelicopterSpawnPos).field("HeliModal", &L::HeliModal);
  t.field("HelicopterData", &L::HelicopterData).field("DummyHeli", &L::DummyHeli);
  t.field("Helicopter", &L::Helicopter).field("HeliSound", &L::HeliSound).field("Helicontrol", &L::Helicontrol);
  t.field("Zevcontrol", &L::Zevcontrol).field("HeliArrow", &L::HeliArrow).field("GamePlayScript", &L::GamePlayScript);
  t.field("GpButtons", &L::GpButtons).field("RcMainCam", &L::RcMainCam).field("Total_Parkings", &L::Total_Parkings);
  t.field("ParkingObjects", &L::ParkingObjects).field("Counter", &L::Counter).field("middleparking", &L::middleparking);
  t.field("truckspawn", &L::truckspawn).field("trailertruckspawn", &L::trailertruckspawn).field("arrow", &L::arrow);
  t.field("startCameraAnim", &L::startCameraAnim).field("resetButton", &L::resetButton);
  t.field("SceneStart", &L::SceneStart).field("cutScene", &L::cutScene).field("cutSceneDelay", &L::cutSceneDelay);
  t.field("selectedLevel_Prefs_transport", &L::selectedLevel_Prefs_transport).field("submarine", &L::submarine);
  t.field("submarineControls", &L::submarineControls).field("shipCamera", &L::shipCamera);
  t.field("shipGP_Buttons", &L::shipGP_Buttons).field("criminals", &L::criminals).field("criminals_2", &L::criminals_2);
  t.field("Fps_Player_new", &L::Fps_Player_new).field("FPS_controls", &L::FPS_controls).field("Enemies", &L::Enemies);
  t.field("TotalNoEnemies", &L::TotalNoEnemies).field("RemainingNoEnemies", &L::RemainingNoEnemies);
  t.op("ActualScene", &L::ActualScene).op("TruckActive", &L::TruckActive).op("TankTruckActive", &L::TankTruckActive);
  t.op("TankActive", &L::TankActive).op("JeepActive", &L::JeepActive).op("BusActive", &L::BusActive);
  t.op("shipActive", &L::shipActive).op("HelicopterActive", &L::HelicopterActive);
  t.op("TankTruckActiveMiddle", &L::TankTruckActiveMiddle).op("TrailerTruck", &L::TrailerTruck);
  t.op("ButtonsActive", &L::ButtonsActive).op("ButtonsDeActive", &L::ButtonsDeActive);
  t.op("ShipButtonsActive", &L::ShipButtonsActive).op("ResetVehicle", &L::ResetVehicle);
  t.op("Parking_Done", &L::Parking_Done).op("UpdateTargets", &L::UpdateTargets).op("EnemiesKilled", &L::EnemiesKilled);
}

// Tests the copy taken in awake, so a later change of the controller's number has no effect here.
bool LevelsArchitecture::levelIn(std::initializer_list<int32_t> levels) const {
  return std::find(levels.begin(), levels.end(), selectedLevel_Prefs_transport) != levels.end();
}

// The negative test comes before the cast, because -1 as a size_t would be a huge number. With
// seven vehicles, 0 to 6 pass and 7 throws.
engine::GameObject& LevelsArchitecture::vehicleAt(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= vehicle.size()) {
    throw engine::MissingReference("vehicle[" + std::to_string(index) + "]");
  }
  return vehicle[static_cast<std::size_t>(index)].require();
}

// Parkings get the same range check: with three targets, a Counter of 3 throws instead of reading
// past the end.
engine::GameObject& LevelsArchitecture::parkingAt(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ParkingObjects.size()) {
    throw engine::MissingReference("ParkingObjects[" + std::to_string(index) + "]");
  }
  return ParkingObjects[static_cast<std::size_t>(index)].require();
}

// --- Creation and first frame ------------------------------------------------------------------

void LevelsArchitecture::awake() {
  larch = this;
  // Copied before CutScene is started, since levelIn and ActualScene branch on it. The
  // controller's gsh must already be set by then.
  selectedLevel_Prefs_transport = Gameplay_Script_Handler::gsh->selectedLevel_Prefs_transportlevel;
  startSequence(CutScene());
}

void LevelsArchitecture::start() {
  // Filled before UpdateTargets, which passes both counts to the controller.
  RemainingNoEnemies = TotalNoEnemies;
  UpdateTargets();
  TimeScript* timer = Gameplay_Script_Handler::gsh->gameObject().getComponent<TimeScript>();
  if (!timer) throw engine::MissingReference("TimeScript of the gameplay controller");
  // Written before showTime is called, so that the call finds this level's limit in place.
  timer->TimerVal = timerval;
  timer->showTime();
  Arrowm* pointer = arrow->getComponent<Arrowm>();
  if (!pointer) throw engine::MissingReference("arrow (no Arrowm)");
  // The level needs at least one parking: an empty list makes parkingAt(0) throw.
  pointer->target = &parkingAt(0);
  engine::Log::info("graphics memory: " + std::to_string(engine().device().graphicsMemoryMegabytes()) + " MB");
}

// --- Scenarios ----------------------------------------------------------------------------------

void LevelsArchitecture::ActualScene() {
  // Levels 7, 8 and 9 open like 1, 2 and 3. Levels 3 and 9 have no vehicle to drive first and go
  // through ParkVehicleInTruck straight to the helicopter stage. An unlisted number, such as 0 or
  // 11, gets the jeep.
  switch (selectedLevel_Prefs_transport) {
    case 1:
    case 7: BusActive(); break;
    case 2:
    case 8:
    case 5: JeepActive(); break;
    case 3:
    case 9: startSequence(ParkVehicleInTruck()); break;
    case 4: shipActive(); break;
    case 6: TankActive(); break;
    case 10: TruckActive(); break;
    default: JeepActive(); break;
  }
}

float LevelsArchitecture::farClipFor(int graphicsMemoryMegabytes) {
  // The limit is inclusive: 256 MB gives 250 units and 257 MB gives 500.
  return graphicsMemoryMegabytes <= 256 ? 250.0f : 500.0f;
}

// Relies on the rig's child order. If another child is put first, the lookup lands on a different
// object and throws when that has no camera.
void LevelsArchitecture::applyFarClipping() {
  engine::GameObject& cameraObject = RcMainCam->child(0).child(0);
  engine::Camera* camera = cameraObject.getComponent<engine::Camera>();
  if (!camera) throw engine::MissingReference("RcMainCam camera (first child of its first child)");
  camera->farClipPlane = farClipFor(engine().device().graphicsMemoryMegabytes());
}

// Copies position and rotation but not scale. Without a physics world only the transform is moved.
void LevelsArchitecture::placeAt(engine::GameObject& object, engine::GameObject& spawn) {
  engine::Transform& t = object.transform();
  t.setPosition(spawn.transform().position());
  t.setEulerAngles(spawn.transform().eulerAngles());
  // The body follows the transform: the car is put down where it starts, at rest.
  if (engine::PhysicsWorld* physics = engine().physics()) physics->teleport(object, t.position(), t.rotation());
}

void LevelsArchitecture::followWithChaseCamera(engine::GameObject& car) {
  engine::CarCamera* rig = RcMainCam->getComponentInChildren<engine::CarCamera>(true);
  if (!rig) throw engine::MissingReference("RcMainCam (no chase camera)");
  rig->setTarget(&car);
}

// A kinematic body is not pushed by forces, so true holds the vehicle where it is and false gives
// it back to the physics.
void LevelsArchitecture::setKinematic(engine::GameObject& object, bool kinematic) {
  engine::Rigidbody* body = object.getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference(object.path() + " (no physics body)");
  body->isKinematic = kinematic;
}

// The lookup comes first, so a bad index throws before vehicleNo or the controller's Truck has
// changed. The vehicle is returned as it was found; the caller activates and places it.
engine::GameObject& LevelsArchitecture::takeVehicle(int32_t index) {
  engine::GameObject& v = vehicleAt(index);
  GameConstants::vehicleNo = index;
  // The controller freezes and releases the vehicle the player drives now, whichever it is.
  Gameplay_Script_Handler::gsh->Truck = &v;
  return v;
}

void LevelsArchitecture::startWithChaseCamera(int32_t index) {
  engine::GameObject& v = takeVehicle(index);
  v.setActive(true);
  placeAt(v, *truckspawn);
  parkingAt(0).setActive(true);
  RcMainCam->setActive(true);
  followWithChaseCamera(v);
  applyFarClipping();
  startSequence(simplestart());
}

// Two sequences run side by side: CameraAnim changes to the chase camera after 3 seconds, while
// simplestart shows the objective after 3 and the controls after 4. The player thus gets the
// controls about a second after the view has changed.
void LevelsArchitecture::startWithIntroCamera(int32_t index) {
  engine::GameObject& v = takeVehicle(index);
  v.setActive(true);
  placeAt(v, *truckspawn);
  parkingAt(0).setActive(true);
  startSequence(CameraAnim());
  startSequence(simplestart());
}

void LevelsArchitecture::TruckActive() { startWithChaseCamera(0); }

void LevelsArchitecture::TankTruckActive() { startWithChaseCamera(4); }

void LevelsArchitecture::TankActive() { startWithIntroCamera(3); }

void LevelsArchitecture::JeepActive() { startWithIntroCamera(1); }

void LevelsArchitecture::BusActive() {
  engine::GameObject& bus = takeVehicle(6);
  bus.setActive(true);
  RcMainCam->setActive(true);
  placeAt(bus, *trailertruckspawn);
  followWithChaseCamera(bus);
  startSequence(simplestart());
}

void LevelsArchitecture::shipActive() {
  // Before any parking this is the level's opening; later (level 10's quay) the stage text that
  // the parking shows at once is the ship's briefing, and the opening text would only repeat.
  bool opening = Counter == 1;
  if (selectedLevel_Prefs_transport != 10 && opening) startSequence(notSompleStart());
  engine::GameObject& ship = takeVehicle(5);
  ship.setActive(true);
  shipCamera->setActive(true);
  Zevcontrol->setActive(false);
  ShipButtonsActive();
  submarineControls->setActive(true);
  placeAt(ship, selectedLevel_Prefs_transport == 10 ? *trailertruckspawn : *truckspawn);
  parkingAt(0).setActive(true);
  if (opening) startSequence(simplestart());
}

void LevelsArchitecture::HelicopterActive() { startSequence(ParkVehicleInTruck()); }

// vehicleNo still names the vehicle just parked, so that one must be hidden before takeVehicle
// overwrites the number. In level 6, vehicle 3 goes off and vehicle 4 comes on.
void LevelsArchitecture::TankTruckActiveMiddle() {
  vehicleAt(GameConstants::vehicleNo).setActive(false);
  engine::GameObject& v = takeVehicle(4);
  v.setActive(true);
  placeAt(v, *trailertruckspawn);
  setKinematic(v, false);
  RcMainCam->setActive(true);
  followWithChaseCamera(v);
  applyFarClipping();
}

// Hides the ship of level 4 or the jeep of level 5 through vehicleNo, which has to happen before
// takeVehicle sets it to 2.
void LevelsArchitecture::TrailerTruck() {
  vehicleAt(GameConstants::vehicleNo).setActive(false);
  engine::GameObject& v = takeVehicle(2);
  v.setActive(true);
  placeAt(v, *trailertruckspawn);
  // After the ship (level 4) no chase camera was ever switched on: the truck would be driven
  // unseen. Where the jeep came first (level 5) the rig is already on and this changes nothing.
  RcMainCam->setActive(true);
  // Likewise, the ship's controls would stay on screen and the truck would get no driving
  // controls at all: hand over from the one to the other.
  if (submarineControls && submarineControls->activeSelf()) {
    submarineControls->setActive(false);
    Zevcontrol->setActive(true);
  }
  followWithChaseCamera(v);
  applyFarClipping();
}

void LevelsArchitecture::ButtonsActive() {
  for (auto& b : GpButtons) b->setActive(true);
}

void LevelsArchitecture::ButtonsDeActive() {
  for (auto& b : GpButtons) b->setActive(false);
}

void LevelsArchitecture::ShipButtonsActive() {
  for (auto& b : shipGP_Buttons) b->setActive(true);
}

void LevelsArchitecture::ResetVehicle() {
  engine::CarController* car = vehicleAt(GameConstants::vehicleNo).getComponent<engine::CarController>();
  if (!car) throw engine::MissingReference("vehicle[" + std::to_string(GameConstants::vehicleNo) + "] (no car)");
  const engine::Rigidbody* body = car->gameObject().getComponent<engine::Rigidbody>();
  if (body && body->isKinematic) {  // held for loading, a briefing or a pause: it goes nowhere now
    engine::Log::info("reset: the vehicle is held where it is");
    return;
  }
  const engine::Transform& t = car->transform();
  const engine::Vector3 at = t.position();
  std::optional<RoadNode::Place> road = RoadNode::nearestRoad(engine(), at, t.forward().y < -0.9f ? t.up() : t.forward());
  std::string why;
  if (car->upset()) why = "on its side";
  else if (car->wedgedSeconds() >= kWedgedFor) why = "stuck";
  else if (car->stillSeconds() >= kStillFor && car->touchingSolid()) why = "stuck against something";
  else if (2 * car->groundedWheels() < static_cast<int>(car->wheels().size())) why = "hung up";
  else if (road && road->distance > kOffRoad) why = "off the road";
  else if (road && road->distance > kAsphalt && car->stillSeconds() >= kStillFor) why = "standing off the road";
  if (why.empty()) {
    engine::Log::info("reset: the vehicle is fine where it is");
    // Said on screen too: a RESET that seems to do nothing looks broken to a player.
    engine::showToast("RESET: the vehicle is not stuck. Back away (Down) or drive on");
    return;
  }
  if (!road) {  // a map without a road graph: upright where it stands
    engine::Log::info("reset: " + why + ", put upright where it stands");
    car->resetCar();
    return;
  }
  engine::Vector3 place = clearSpotOnRoad(*road, *car);
  car->placeAt(place, road->direction);
  engine::Log::info("reset: " + why + ", put on the road at " + std::to_string(static_cast<int>(place.x)) + " " +
                    std::to_string(static_cast<int>(place.z)));
}

engine::Vector3 LevelsArchitecture::clearSpotOnRoad(const RoadNode::Place& road, const engine::CarController& car) {
  // Along the link from the nearest point, both ways, the first spot with no traffic near it, in
  // the right-hand lane for the way the vehicle will face.
  const engine::Vector3 right{road.direction.z, 0.0f, -road.direction.x};
  const float length = std::hypot(road.to.x - road.from.x, road.to.z - road.from.z);
  const float start = (road.point.x - road.from.x) * road.direction.x + (road.point.z - road.from.z) * road.direction.z;
  std::vector<engine::Vector3> traffic;
  for (engine::PathFollower* f : engine().findObjectsOfType<engine::PathFollower>()) traffic.push_back(f->transform().position());
  auto onRoad = [&](float s) {
    s = std::clamp(s, 0.0f, length);
    return engine::Vector3{road.from.x + road.direction.x * s + right.x * kLane, 0.0f,
                           road.from.z + road.direction.z * s + right.z * kLane};
  };
  engine::Vector3 chosen = onRoad(start);
  for (int k = 0; k <= 12; ++k) {
    float s = start + (k % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2) * kSpotStep;
    engine::Vector3 p = onRoad(s);
    bool clear = std::none_of(traffic.begin(), traffic.end(), [&](const engine::Vector3& v) {
      return std::hypot(v.x - p.x, v.z - p.z) < kTrafficClearance;
    });
    if (clear) {
      chosen = p;
      break;
    }
  }
  // On the ground there (a bridge deck stands higher than the banks), the wheels hanging free.
  float ground = 0.0f;
  if (engine::PhysicsWorld* world = engine().physics()) {
    engine::RaycastFilter filter;
    filter.ignore = car.gameObject().getComponent<engine::Rigidbody>();
    if (auto hit = world->raycast(chosen + engine::Vector3::up() * 30.0f, -engine::Vector3::up(), 60.0f, filter)) {
      ground = hit->point.y;
    }
  }
  float hang = 0.0f;
  for (const auto& w : car.wheels()) {
    if (w) {
      float mount = car.transform().inverseTransformPoint(w->transform().position()).y;
      hang = std::max(hang, w->radius + car.suspensionDistance - mount);
    }
  }
  return {chosen.x, ground + hang + kDropOnReset, chosen.z};
}

void LevelsArchitecture::UpdateTargets() {
  Gameplay_Script_Handler::gsh->UpdateTotalKills(TotalNoEnemies, RemainingNoEnemies);
}

// With a total of 2, the first call sends 2 and 1; the second sends 2 and 0 and then reports that
// all are killed. A level that starts with 0 enemies gets no such report from start, which only
// sends the counts.
void LevelsArchitecture::EnemiesKilled() {
  --RemainingNoEnemies;
  UpdateTargets();
  if (RemainingNoEnemies <= 0) Gameplay_Script_Handler::gsh->AllEnemiesKilled();
}

// --- Mission sequences --------------------------------------------------------------------------

engine::Sequence LevelsArchitecture::CutScene() {
  // The buttons stay hidden through the opening until simplestart shows them.
  ButtonsDeActive();
  // Levels 6 and 10 have no opening scene here and go to ActualScene without the delay.
  if (levelIn({1, 2, 3, 4, 5, 7, 8, 9})) {
    co_await engine::wait(cutSceneDelay);
    cutScene->setActive(false);
    SceneStart->setActive(true);
  }
  ActualScene();
}

engine::Sequence LevelsArchitecture::simplestart() {
  co_await engine::wait(3.0);
  Gameplay_Script_Handler& game = Gameplay_Script_Handler::gsh.require();
  const int32_t answered = game.briefingsAnswered;
  game.display_objective_dailoug();
  // The controls come a second after the briefing, or with its OK when the player answers it
  // sooner: the clock runs from the OK, and from then on the vehicle must answer the keys.
  const double shown = engine().time().time();
  while (engine().time().time() - shown < 1.0 && game.briefingsAnswered == answered) co_await engine::nextFrame();
  if (submarineControls->activeInHierarchy()) co_return;
  Zevcontrol->setActive(true);
  ButtonsActive();
  if (levelIn({1, 7})) criminals_2->setActive(true);
}

engine::Sequence LevelsArchitecture::notSompleStart() {
  co_await engine::wait(2.0);
  Gameplay_Script_Handler::gsh->display_objective_dailoug();
}

engine::Sequence LevelsArchitecture::CameraAnim() {
  co_await engine::wait(3.0);
  // Looked up after the wait, so this is the vehicle current at that moment. Its intro camera is
  // found by position as child 7, so the order of the vehicle's children matters.
  engine::GameObject& v = vehicleAt(GameConstants::vehicleNo);
  v.child(7).setActive(false);
  RcMainCam->setActive(true);
  followWithChaseCamera(v);
  applyFarClipping();
}

bool LevelsArchitecture::changesVehicle() const { return levelIn({4, 5, 6, 10}); }

void LevelsArchitecture::announceNewVehicle() {
  if (StageFade* fade = Gameplay_Script_Handler::gsh->stageFade.get()) fade->Play();
}

void LevelsArchitecture::Parking_Done(bool last) {
  // What follows a parking until the next OK (the closing scene, a loading pause, a change of
  // vehicle, the stage briefing) is the game's doing, not the player's: the clock waits.
  Gameplay_Script_Handler::gsh->hold_countdown();
  if (last) {
    startSequence(GameComplete());
    return;
  }
  if (levelIn({1, 6, 7, 10})) {
    startSequence(ScendoryObj());
  } else if (Gameplay_Script_Handler::gsh->briefingsAnswered == 0) {
    // A target met before the opening briefing was even answered (the helicopter stands in its
    // pick-up from the start): its text follows that briefing instead of being written over by it.
    startSequence(stageTextAfterOpening());
  } else {
    Gameplay_Script_Handler::gsh->display_objective_dailoug_InGame(middleparking);
  }
  engine::GameObject& next = parkingAt(Counter);
  next.setActive(true);
  LookAtTargetController* guide = HeliArrow->getComponent<LookAtTargetController>();
  if (!guide) throw engine::MissingReference("HeliArrow (no LookAtTargetController)");
  guide->Target = &next;
  ++Counter;
  if (levelIn({2, 8})) {
    engine::Log::info("single parking");
    return;
  }
  startSequence(ParkVehicleInTruck());
}

engine::Sequence LevelsArchitecture::stageTextAfterOpening() {
  Gameplay_Script_Handler& game = Gameplay_Script_Handler::gsh.require();
  while (game.briefingsAnswered == 0 || game.objective_dailoug->activeInHierarchy()) {
    if (game.level_complete_or_fail_event) co_return;
    co_await engine::nextFrame();
  }
  game.display_objective_dailoug_InGame(middleparking);
}

engine::Sequence LevelsArchitecture::ScendoryObj() {
  engine::GameObject& v = vehicleAt(GameConstants::vehicleNo);
  setKinematic(v, true);
  v.child(8).setActive(true);
  // Where the loading ends in another vehicle, that vehicle is there at once: its briefing
  // comes with it. Otherwise the prisoners board first.
  if (!changesVehicle()) {
    engine::GameObject& next = parkingAt(Counter);  // Parking_Done shows it once this has started
    co_await engine::wait(5.0);
    // The boarding is over whether or not every prisoner reached the door: its banner goes with it
    // rather than riding along over the next leg.
    v.child(8).setActive(false);
    faceTheWayOn(v, next);
  }
  Gameplay_Script_Handler::gsh->display_objective_dailoug_InGame(middleparking);
}

void LevelsArchitecture::faceTheWayOn(engine::GameObject& vehicle, const engine::GameObject& target) {
  engine::CarController* car = vehicle.getComponent<engine::CarController>();
  if (!car) return;
  // The way the map draws: a way that leaves against the vehicle's nose costs a detour, so a
  // vehicle that faces along a way only a little longer keeps it.
  const engine::Vector3 at = vehicle.transform().position();
  const engine::Vector3 forward = vehicle.transform().forward();
  const std::vector<engine::Vector3> way = RoadNode::plan(engine(), at, target.transform().position(), false, forward);
  auto ahead = std::find_if(way.begin(), way.end(), [&](const engine::Vector3& p) {
    return std::hypot(p.x - at.x, p.z - at.z) > kFirstStretch;
  });
  if (ahead == way.end()) return;
  const engine::Vector3 along = engine::Vector3{ahead->x - at.x, 0.0f, ahead->z - at.z}.normalized();
  const float facing = std::atan2(forward.x, forward.z), wanted = std::atan2(along.x, along.z);
  float off = std::abs(std::remainder(facing - wanted, 2.0f * 3.14159265f)) * 57.29578f;
  if (off <= kFacingLeeway) return;
  engine::Log::info("stage: the vehicle faced " + std::to_string(static_cast<int>(off)) +
                    " degrees off the way on; turned to face it");
  announceNewVehicle();
  car->placeAt(at, along);
}

void LevelsArchitecture::helicopterStage() {
  jeep->setActive(false);
  DummyHeli->setActive(false);
  HelicopterData->setActive(true);
  placeAt(*HeliModal, *HelicopterSpawnPos);
  Gameplay_Script_Handler::gsh->Truck = HeliModal.get();
  Helicontrol->setActive(true);
  Zevcontrol->setActive(false);
  RcMainCam->setActive(false);
  Helicopter->child(0).setActive(true);
  LookAtTargetController* guide = HeliArrow->getComponent<LookAtTargetController>();
  if (!guide) throw engine::MissingReference("HeliArrow (no LookAtTargetController)");
  guide->Target = &parkingAt(Counter);
  ShipButtonsActive();
  // The opening briefing of a helicopter level; after the pick-up the stage text is up already.
  if (Counter == 1) startSequence(notSompleStart());
}

engine::Sequence LevelsArchitecture::ParkVehicleInTruck() {
  if (Counter > 1 && changesVehicle()) announceNewVehicle();
  if (levelIn({4, 5})) {
    DummyTruck->setActive(false);
    TrailerTruck();
  }
  if (levelIn({10, 6})) {
    DummyTruck->setActive(false);
    TankTruckActiveMiddle();
  }
  if (levelIn({8})) {
    DummyTruck->setActive(false);
    TankTruckActiveMiddle();
  }
  if (levelIn({3, 9})) {
    co_await engine::wait(0.0);
    helicopterStage();
  }
  if (levelIn({10})) {
    Truck->setActive(false);
    shipActive();
  }
  // The reset stays within reach of a player who now drives a road vehicle (the trailer truck, the
  // tank transporter, the bus after its stop): hidden, it left a wedged one with no way out but a
  // restart. The helicopter and the ship have none.
  resetButton->setActive(drivesRoadVehicle());
}

bool LevelsArchitecture::drivesRoadVehicle() {
  if (Helicontrol && Helicontrol->activeInHierarchy()) return false;
  if (submarineControls && submarineControls->activeInHierarchy()) return false;
  const int32_t n = GameConstants::vehicleNo;
  if (n < 0 || static_cast<std::size_t>(n) >= vehicle.size() || !vehicle[n]) return false;
  return vehicle[n]->getComponent<engine::CarController>() != nullptr;
}

// Levels 1, 7 and 10 let two walkers move for 5 seconds before the completion dialog; the others
// wait 1 second. A walker without LookAt throws before the dialog is reached.
engine::Sequence LevelsArchitecture::GameComplete() {
  ButtonsDeActive();
  if (levelIn({1, 7, 10})) {
    criminals->setActive(true);
    auto walker = [](engine::GameObject& o) -> LookAt& {
      LookAt* l = o.getComponent<LookAt>();
      if (!l) throw engine::MissingReference(o.path() + " (no LookAt)");
      return *l;
    };
    walker(criminals->child(0)).StartWalking();
    walker(criminals->child(1)).StartWalking();
    co_await engine::wait(5.0);
  } else {
    co_await engine::wait(1.0);
  }
  Gameplay_Script_Handler::gsh->level_complete_dailoug();
}

}  // namespace convoy
