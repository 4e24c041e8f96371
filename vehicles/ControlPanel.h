#pragma once
// ControlPanel: the helicopter's on-screen controls. Buttons hold eight input flags; the movement
// joystick overwrites four of them every frame; every physics step the panel tells its
// subscribers which input comes first (at most one code, possibly none).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/joystick/Joystick.h"

namespace convoy {

enum class PressedKeyCode : int32_t {
  SpeedUpPressed = 0,
  SpeedDownPressed = 1,
  ForwardPressed = 2,
  BackPressed = 3,
  LeftPressed = 4,
  RightPressed = 5,
  TurnLeftPressed = 6,
  TurnRightPressed = 7,
};

class ControlPanel : public engine::Component {
  CONVOY_COMPONENT(ControlPanel)
  static void describe(engine::TypeBuilder<ControlPanel>& t);

  using KeyHandler = std::function<void(const std::vector<PressedKeyCode>&)>;

  engine::Ref<engine::AudioSource> MusicSound;  ///< Started by the music key.
  engine::Key MusicOffOn = engine::Key::Count;  ///< The music key (none by default).
  bool IsSpeedup = false, IsSpeedDown = false, IsForward = false, IsBack = false;
  bool IsLeft = false, IsRight = false, IsTurnLeft = false, IsTurnRight = false;
  engine::Ref<engine::Joystick> joystickValue;  ///< Movement joystick.

  /// Joystick thresholds: reverse below -0.8, forward above 0.6, sideways beyond +-0.4.
  static constexpr float kBackBelow = -0.8f;
  static constexpr float kForwardAbove = 0.6f;
  static constexpr float kSideBeyond = 0.4f;

  /// KeyPressed: `handler` is called every physics step for as long as `owner` lives.
  void subscribeKeyPressed(engine::Component& owner, KeyHandler handler);
  std::size_t keyPressedSubscribers() const;
  /// The codes the panel sends for its flags as they are now.
  std::vector<PressedKeyCode> pressedKeys() const;

  void SpeedUpPressed() { IsSpeedup = true; }
  void SpeedUpReleaseed() { IsSpeedup = false; }
  void SpeedDownPressed() { IsSpeedDown = true; }
  void SpeedDownReleased() { IsSpeedDown = false; }
  void ForwardButtonPressed() { IsForward = true; }
  void ForwardButtonReleased() { IsForward = false; }
  void BackButtonPressed() { IsBack = true; }
  void BackButtonReleased() { IsBack = false; }
  void LeftButtonPressed() { IsLeft = true; }
  void LefBtuttonReleased() { IsLeft = false; }
  void RightButtonPressed() { IsRight = true; }
  void RightButtonReleased() { IsRight = false; }
  void TrunedLeftButtonPressed() { IsTurnLeft = true; }
  void TrunedLeftButtonReleased() { IsTurnLeft = false; }
  void TrunedRightButtonPressed() { IsTurnRight = true; }
  void TrunedRightButtonReleased() { IsTurnRight = false; }

  void update() override;
  void fixedUpdate() override;

 private:
  struct Subscriber {
    engine::Ref<engine::Component> owner;
    KeyHandler handler;
  };
  std::vector<Subscriber> keyPressed_;
};

}  // namespace convoy
