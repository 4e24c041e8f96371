#pragma once
// CarCamera: the chase camera rig. It sits on the rig's root object and swings smoothly to stay
// `distance` behind and `height` above the car it follows, looking at the car. The first camera on
// the rig (the rig itself or a child) carries the tag "MainCamera", which the gameplay code looks up.
//
// It never ends inside anything: where a solid collider (or a trigger tagged "CameraBlock", which
// only stops the view: a tree's crown, a tunnel's roof) lies between the car and its place, it
// comes in along that line to just short of it, and goes back out smoothly once the way is clear.
// Under a ceiling it keeps its distance behind and drops under it; pulled in so near that it would
// be inside the car, it rises over the car instead. Either way it then looks along the way ahead
// rather than at the car (`fit`). When the car jumps (put at its spawn) or the rig is switched on,
// it jumps straight behind it.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

class Engine;
class Rigidbody;

class CarCamera : public Component {
  CONVOY_COMPONENT(CarCamera)
  static void describe(TypeBuilder<CarCamera>& t) {
    t.field("target", &CarCamera::target).field("distance", &CarCamera::distance).field("height", &CarCamera::height);
    t.field("rotationDamping", &CarCamera::rotationDamping).field("heightDamping", &CarCamera::heightDamping);
    t.field("lookAtHeight", &CarCamera::lookAtHeight);
    t.op("Snap", &CarCamera::snap);
  }

  static constexpr std::string_view kCameraTag = "MainCamera";
  /// Triggers with this tag stop the view, and nothing else.
  static constexpr std::string_view kViewBlockerTag = "CameraBlock";
  /// How far short of what it meets a view stays (m), and the nearest it comes to its car.
  static constexpr float kViewMargin = 0.4f;
  /// A view over its car (pulled in too near to stay behind it): this far over the roof (m), and
  /// looking at the road this far ahead of the nose.
  static constexpr float kOverRoof = 3.0f;
  static constexpr float kAimAhead = 10.0f;

  Ref<GameObject> target;        ///< The car followed.
  float distance = 10.0f;        ///< Behind the car, along the ground (m).
  float height = 5.0f;           ///< Above the car (m).
  float rotationDamping = 3.0f;  ///< Per second: how quickly the rig swings round behind the car.
  float heightDamping = 2.0f;    ///< Per second: how quickly it follows the car up and down.
  float lookAtHeight = 1.0f;     ///< The rig looks at this point above the car's origin (m).

  /// Follows another car, jumping straight behind it.
  void setTarget(GameObject* car);
  /// Jumps to the resting place behind the car at once (no swing).
  void snap();

  /// How far from `from` towards `to` a view may go before it would meet a solid collider (not of
  /// `ignore`'s body) or a view blocker, kept kViewMargin short of it; the whole way when clear.
  static float clearReach(Engine& engine, const Vector3& from, const Vector3& to, const Rigidbody* ignore);

  /// The box a vehicle's solid box colliders fill, on it and its direct children, in its own
  /// frame (x right, y up, z forward), or nullopt when it has none.
  struct Body {
    Vector3 min, max;
    bool contains(const Vector3& p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
  };
  static std::optional<Body> bodyOf(const GameObject& vehicle);

  /// Where a view that would be at `want` goes for `vehicle`, whose look point is `look`: there
  /// when nothing is in the way. Under a ceiling (over the look point, or over the ground below
  /// `want` where the way there is open) it drops to just under it, as far behind, and it is never
  /// higher than `heightCap` (a caller lets it back up slowly once the ceiling is gone); then it
  /// comes in along the line from `look` to just short of what stands between, no further out
  /// than `reachCap`; and if that leaves it in or against the vehicle's body, it goes over the
  /// vehicle. Moved, it should look at `aim`, on the road ahead, rather than as it was mounted
  /// (`facing`). `clear` is how far out along its line the view could have gone this time.
  struct View {
    Vector3 position;
    Vector3 aim;
    float top = 0.0f;      ///< The height it was held to before coming in along its line (m).
    float lowered = 0.0f;  ///< How far under its wanted height that is (m): 0 with no ceiling.
    bool over = false;     ///< Over the vehicle.
    float clear = 0.0f;
  };
  static View fit(Engine& engine, const GameObject& vehicle, const Vector3& look, const Vector3& want,
                  float reachCap = 1e9f, float heightCap = 1e9f);
  /// The way a view placed by `fit` looks: `usual` where it is where it was wanted, along the way
  /// over the vehicle, and turning from the one to the other as a ceiling holds it lower.
  static Quaternion facing(const View& view, const Quaternion& usual);

  void awake() override;
  void onEnable() override;
  void lateUpdate() override;

 private:
  void place();

  bool placed_ = false;  // yaw_ and height_ describe where the rig is
  float yaw_ = 0.0f;     // degrees about the vertical, behind the car
  float height_ = 0.0f;  // world height of the rig (m)
  float reach_ = 1e9f;   // how far out along the line from the car the rig may be now (m)
  float top_ = 1e9f;     // how high a ceiling that has just gone still holds it (m)
  Vector3 lastCar_;      // the car's place at the last placing
};

}  // namespace engine
