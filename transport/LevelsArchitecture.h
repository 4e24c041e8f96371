#pragma once
// LevelsArchitecture: the set-up of one transport level and the timed script of its mission: the
// opening cut-scene, the vehicle scenario, the briefing, the parkings with their stage texts and
// changes of vehicle, the helicopter stage and the closing scene.

#include <string>
#include <vector>

#include "levelplay/RoadNode.h"
#include "platform/car/CarController.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class LevelsArchitecture : public engine::Component {
  CONVOY_COMPONENT(LevelsArchitecture)
  static void describe(engine::TypeBuilder<LevelsArchitecture>& t);

  using ObjectRef = engine::Ref<engine::GameObject>;

  float timerval = 0.0f;       ///< Time limit handed to the countdown (s).
  ObjectRef Truck;             ///< Hidden in level 10 when the ship takes over.
  ObjectRef jeep;              ///< Hidden when the helicopter stage begins.
  ObjectRef DummyTruck;        ///< Static carrier model, hidden when the drivable carrier replaces it.
  std::vector<ObjectRef> vehicle;  ///< By vehicle number: 0 truck, 1 jeep, 2 trailer truck, 3 tank,
                                   ///< 4 tank transporter, 5 ship, 6 bus. Child 7: intro camera;
                                   ///< child 8: what the loading stage shows.
  ObjectRef HelicopterSpawnPos;
  ObjectRef HeliModal;         ///< The helicopter body that is placed.
  ObjectRef HelicopterData;    ///< The helicopter rig.
  ObjectRef DummyHeli;         ///< Static helicopter model.
  ObjectRef Helicopter;        ///< Its first child is switched on at the helicopter stage.
  ObjectRef HeliSound;
  ObjectRef Helicontrol;       ///< On-screen helicopter controls.
  ObjectRef Zevcontrol;        ///< On-screen driving controls.
  ObjectRef HeliArrow;         ///< Guide arrow with a LookAtTargetController.
  ObjectRef GamePlayScript;
  std::vector<ObjectRef> GpButtons;  ///< HUD buttons of the driving mode.
  ObjectRef RcMainCam;         ///< Chase-camera rig; its camera is on the first child of its first child.
  int32_t Total_Parkings = 0;
  std::vector<ObjectRef> ParkingObjects;  ///< Parking targets in mission order.
  int32_t Counter = 1;         ///< Index of the next target to show after a parking.
  std::string middleparking;   ///< Stage text after an intermediate parking.
  ObjectRef truckspawn;        ///< Start of the first vehicle.
  ObjectRef trailertruckspawn; ///< Start of the bus and of the vehicle of a later stage.
  ObjectRef arrow;             ///< Guide arrow with an Arrowm.
  ObjectRef startCameraAnim;
  ObjectRef resetButton;       ///< HUD reset button.
  ObjectRef SceneStart;        ///< Shown when the opening cut-scene ends.
  ObjectRef cutScene;          ///< The opening cut-scene.
  float cutSceneDelay = 0.0f;  ///< Its length (s).
  int32_t selectedLevel_Prefs_transport = 0;  ///< The level number, copied at creation.
  ObjectRef submarine;         ///< Carries the HUD radar of level 4.
  ObjectRef submarineControls; ///< On-screen ship controls.
  ObjectRef shipCamera;
  std::vector<ObjectRef> shipGP_Buttons;  ///< HUD buttons of the ship and the helicopter.
  ObjectRef criminals;         ///< Walkers of the closing scene; children 0 and 1 carry LookAt.
  ObjectRef criminals_2;       ///< Shown when driving starts in levels 1 and 7.
  ObjectRef Fps_Player_new, FPS_controls, Enemies;
  int32_t TotalNoEnemies = 0;
  int32_t RemainingNoEnemies = 0;

  /// The set-up of the running transport level.
  static engine::Ref<LevelsArchitecture> larch;

  void awake() override;
  void start() override;

  void ActualScene();
  void TruckActive();
  void TankTruckActive();
  void TankActive();
  void JeepActive();
  void BusActive();
  void shipActive();
  void HelicopterActive();
  void TankTruckActiveMiddle();
  void TrailerTruck();
  void ButtonsActive();
  void ButtonsDeActive();
  void ShipButtonsActive();
  /// The reset button: a vehicle that lies on its side, has been stuck (driven without moving for
  /// kWedgedFor seconds), has stood still kStillFor seconds touching a solid other than the ground
  /// (its nose on a rail end or a shed, the pedals let go) or beside the asphalt, hangs on
  /// something with most wheels off the ground, or stands off the road is put on the nearest road of the road graph, facing along it, in its right-hand lane,
  /// clear of traffic. A vehicle that is fine stays where it is.
  void ResetVehicle();
  static constexpr float kWedgedFor = 1.0f;          ///< s of driving without moving that count as stuck.
  static constexpr float kOffRoad = 7.0f;            ///< m from a road's middle: off the 10 m road.
  static constexpr float kAsphalt = 5.0f;            ///< m from a road's middle: the asphalt's edge.
  static constexpr float kStillFor = 2.0f;           ///< s standing still that, against something, is stuck.
  static constexpr float kLane = 2.5f;               ///< m right of the middle, where traffic drives.
  static constexpr float kSpotStep = 8.0f;           ///< m between the spots tried along the road.
  static constexpr float kTrafficClearance = 14.0f;  ///< m from any traffic vehicle.
  static constexpr float kDropOnReset = 0.3f;        ///< m the wheels drop onto the road.
  void Parking_Done(bool last);
  void UpdateTargets();
  void EnemiesKilled();

  /// Far clipping distance for a device with this much graphics memory (MB).
  static float farClipFor(int graphicsMemoryMegabytes);

 private:
  engine::Sequence CutScene();
  engine::Sequence simplestart();
  engine::Sequence notSompleStart();
  engine::Sequence CameraAnim();
  engine::Sequence ParkVehicleInTruck();
  engine::Sequence ScendoryObj();
  engine::Sequence GameComplete();
  engine::Sequence stageTextAfterOpening();

  engine::GameObject& vehicleAt(int32_t index);
  /// Where on `road` a reset puts `car`: its lane, clear of traffic, its wheels just over the ground.
  engine::Vector3 clearSpotOnRoad(const RoadNode::Place& road, const engine::CarController& car);
  /// Makes vehicle `index` the one the player drives: `vehicleNo` and the controller's `Truck`.
  engine::GameObject& takeVehicle(int32_t index);
  engine::GameObject& parkingAt(int32_t index);
  /// The first vehicle at the truck spawn, followed by the chase camera at once (truck, transporter).
  void startWithChaseCamera(int32_t index);
  /// The first vehicle at the truck spawn, shown by its intro camera first (tank, jeep).
  void startWithIntroCamera(int32_t index);
  void placeAt(engine::GameObject& object, engine::GameObject& spawn);
  void followWithChaseCamera(engine::GameObject& car);
  void applyFarClipping();
  void setKinematic(engine::GameObject& object, bool kinematic);
  void helicopterStage();
  /// The levels whose intermediate parking hands the player another vehicle.
  bool changesVehicle() const;
  /// Shows the change of vehicle as it happens: a cut to the new one.
  void announceNewVehicle();
  /// A vehicle that carries on after a stop faces the way on to `target` (along the road graph):
  /// turned where it stands, under the cut, when the player parked it facing more than 45
  /// degrees off that way.
  void faceTheWayOn(engine::GameObject& vehicle, const engine::GameObject& target);
  /// The player drives a road vehicle now (not the helicopter, not the ship): one the reset can free.
  bool drivesRoadVehicle();
  bool levelIn(std::initializer_list<int32_t> levels) const;
};

}  // namespace convoy
