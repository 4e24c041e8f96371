/*
 * Events choose which controller is held, while its values are polled: handle() opens and closes
 * it, and poll() copies axes and buttons into the shared GamepadState. The tables below fix a
 * value's slot there, and the virtual joystick numbers its inputs the same way. scriptCommand()
 * attaches that joystick, but handle() puts it in play, on the device event a real pad would
 * raise. A scripted move shows in the state once SDL has taken it in and poll() has run.
 */
#include "platform/desktop/SdlGamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace engine {
namespace {

// The place in this table is both the index in state_.axes and the virtual joystick's axis number.
// scriptCommand() casts PadAxis straight to that number, so the enum has to keep this order; the
// assert below checks counts alone.
constexpr SDL_GameControllerAxis kAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
static_assert(std::size(kAxes) == GamepadState::kAxes && std::size(kButtons) == GamepadState::kButtons);

constexpr const char* kVirtualName = "Convoy virtual controller";
// SDL's motor strengths run from 0 to 0xFFFF, so these are about 0.375 and 0.625 of full.
constexpr Uint16 kRumbleLow = 0x6000;
constexpr Uint16 kRumbleHigh = 0xA000;
constexpr Uint32 kRumbleMillis = 250;

}  // namespace

SdlGamepad::SdlGamepad(GamepadState& state) : state_(state) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning(std::string("gamepad: no game controllers (") + SDL_GetError() + ")");
    return;
  }
  // Stays false after a failed start, so the destructor quits nothing and script commands report
  // an error.
  subsystem_ = true;
  // Controllers plugged in before the start arrive as "added" events like any later one.
}

// Handles go before the subsystem they belong to. The state is the caller's, so it is left cleared
// and disconnected.
SdlGamepad::~SdlGamepad() {
  close();
  detachVirtual();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  state_.clear();
  state_.connected = false;
}

void SdlGamepad::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::warning(std::string("gamepad: cannot open controller: ") + SDL_GetError());
    return;
  }
  controller_ = c;
  // Device indexes shift as pads come and go; the instance id stays with this pad and is what its
  // removal event carries.
  instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  state_.clear();
  state_.connected = true;
  const char* name = SDL_GameControllerName(c);
  Log::info(std::string("gamepad: ") + (name ? name : "a controller") + " connected");
}

void SdlGamepad::close() {
  if (!controller_) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  instance_ = -1;
  state_.clear();
  state_.connected = false;
  Log::info("gamepad: disconnected");
}

void SdlGamepad::openAnother() {
  // A device that will not open leaves controller_ null, so the next index is tried.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) open(i);
}

bool SdlGamepad::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event below it is an instance id.
      if (!controller_) open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && e.cdevice.which == instance_) {
        close();
        openAnother();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

void SdlGamepad::poll() {
  if (!controller_) return;
  for (std::size_t i = 0; i < std::size(kAxes); ++i) {
    // SDL gives -32768 to 32767, and -32768 / 32767 falls just below -1, hence the clamp.
    float v = static_cast<float>(SDL_GameControllerGetAxis(controller_, kAxes[i])) / 32767.0f;
    state_.axes[i] = std::clamp(v, -1.0f, 1.0f);
  }
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    state_.buttons[i] = SDL_GameControllerGetButton(controller_, kButtons[i]) != 0;
  }
}

void SdlGamepad::rumble() {
  if (controller_) SDL_GameControllerRumble(controller_, kRumbleLow, kRumbleHigh, kRumbleMillis);
}

int SDLCALL SdlGamepad::virtualRumble(void* self, Uint16 low, Uint16 high) {
  // Zero on both motors means stop, so it does not count as a rumble.
  if (low || high) ++static_cast<SdlGamepad*>(self)->virtualRumbles_;
  return 0;
}

void SdlGamepad::detachVirtual() {
  if (!virtual_) return;
  // Read before the close, after which the handle is gone. Detaching needs a device index, which
  // may have changed since the attach, so it is found again by this id.
  SDL_JoystickID id = SDL_JoystickInstanceID(virtual_);
  SDL_JoystickClose(virtual_);
  virtual_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
}

// False means the words belong to someone else. True with `error` set means the command could not
// be carried out, and true with `failure` set means the check did not hold.
bool SdlGamepad::scriptCommand(const std::vector<std::string>& w, std::string& error, std::string& failure) {
  if (w.size() == 2 && w[0] == "expect" && w[1] == "rumble") {
    if (virtualRumbles_ == 0) failure = "the virtual controller has not rumbled";
    return true;
  }
  if (w.empty() || w[0] != "gamepad") return false;
  if (!subsystem_) {
    error = "no game-controller support in this window";
    return true;
  }
  if (w.size() == 2 && w[1] == "connect") {
    if (virtual_) return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = static_cast<Uint16>(std::size(kAxes));
    desc.nbuttons = static_cast<Uint16>(std::size(kButtons));
    desc.name = kVirtualName;
    // SDL hands this pointer back to virtualRumble(), so the device has to be detached before the
    // object goes, as the destructor does.
    desc.userdata = this;
    desc.Rumble = &SdlGamepad::virtualRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
      error = std::string("cannot attach a virtual controller: ") + SDL_GetError();
      return true;
    }
    // The standard layout in the order of the descriptor: buttons b0.., axes a0..
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string mapping = std::string(guid) + "," + kVirtualName + ",";
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      mapping += std::string(SDL_GameControllerGetStringForButton(kButtons[i])) + ":b" + std::to_string(i) + ",";
    }
    for (std::size_t i = 0; i < std::size(kAxes); ++i) {
      mapping += std::string(SDL_GameControllerGetStringForAxis(kAxes[i])) + ":a" + std::to_string(i) + ",";
    }
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
      error = std::string("cannot map the virtual controller: ") + SDL_GetError();
      return true;
    }
    virtual_ = SDL_JoystickOpen(index);
    if (!virtual_) error = std::string("cannot open the virtual controller: ") + SDL_GetError();
    return true;
  }
  if (w.size() == 2 && w[1] == "disconnect") {
    detachVirtual();
    return true;
  }
  if (!virtual_) {
    error = "gamepad connect first";
    return true;
  }
  if (w.size() == 4 && w[1] == "button" && (w[3] == "down" || w[3] == "up")) {
    auto b = padButtonFromName(w[2]);
    if (!b) error = "no controller button " + w[2];
    else SDL_JoystickSetVirtualButton(virtual_, static_cast<int>(*b), w[3] == "down" ? 1 : 0);
    return true;
  }
  if (w.size() == 4 && w[1] == "axis") {
    auto a = padAxisFromName(w[2]);
    auto v = parseFloat(w[3]);
    if (!a || !v || *v < -1 || *v > 1) {
      error = "gamepad axis NAME VALUE (-1 to 1)";
      return true;
    }
    // A trigger's axis runs over the whole range, resting at its minimum; a stick rests at 0.
    bool trigger = *a == PadAxis::LeftTrigger || *a == PadAxis::RightTrigger;
    // A trigger at 0 gives -32768, at 0.5 gives -1 and at 1 gives 32767; a negative value counts
    // as 0. A stick at 0.5 gives 16384 and at -1 gives -32767.
    long raw = trigger ? std::lround(std::clamp(*v, 0.0f, 1.0f) * 65535.0f - 32768.0f) : std::lround(*v * 32767.0f);
    SDL_JoystickSetVirtualAxis(virtual_, static_cast<int>(*a), static_cast<Sint16>(std::clamp(raw, -32768L, 32767L)));
    return true;
  }
  error = "gamepad connect|disconnect, gamepad button NAME down|up, gamepad axis NAME VALUE";
  return true;
}

}  // namespace engine
