#pragma once
// The game controller on the desktop: SDL's game-controller API (the standard layout of any
// pad SDL knows a mapping for), one controller in play at a time. Controllers may come and go
// while the game runs; when the one in play goes, another one still plugged in takes over.
// Its state goes into the engine's input every frame; the device's vibration becomes rumble.
//
// Playtest scripts in the window can plug in a virtual controller (SDL attaches one without
// hardware) and move its sticks and buttons, so that the whole path from SDL to the game is
// what is tested: "gamepad connect|disconnect", "gamepad button NAME down|up",
// "gamepad axis NAME VALUE", and the check "expect rumble".

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Gamepad.h"

namespace engine {

class SdlGamepad {
 public:
  explicit SdlGamepad(GamepadState& state);
  ~SdlGamepad();
  SdlGamepad(const SdlGamepad&) = delete;
  SdlGamepad& operator=(const SdlGamepad&) = delete;

  /// Takes the controller events among the window's (hot-plug); false for any other event.
  bool handle(const SDL_Event& event);
  /// Reads the controller in play into the state (after the frame's events).
  void poll();
  /// A short rumble, when the controller in play can.
  void rumble();

  /// A script command of the list above; false when the words are not one.
  bool scriptCommand(const std::vector<std::string>& words, std::string& error, std::string& failure);

 private:
  void open(int deviceIndex);
  void close();
  void openAnother();
  void detachVirtual();
  static int SDLCALL virtualRumble(void* self, Uint16 low, Uint16 high);

  GamepadState& state_;
  bool subsystem_ = false;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* virtual_ = nullptr;  // the scripts' virtual controller, to move its inputs
  int virtualRumbles_ = 0;
};

}  // namespace engine
