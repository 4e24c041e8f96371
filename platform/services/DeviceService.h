#pragma once
// What the device offers the game beyond the engine: the platform's own exit dialog, short toast
// messages, the screen's size and density, and opening an address in the browser or store app.

#include <string>
#include <string_view>

namespace engine {

/// The screen in pixels and its density in dots per inch (0 when the device reports none).
struct ScreenMetrics {
  int width = 0;
  int height = 0;
  float dpi = 0.0f;
};

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  /// The platform's dialog that asks whether to leave the app.
  virtual void showExitDialog() = 0;
  /// A short message over the game that goes away by itself.
  virtual void showToast(const std::string& text) = 0;
  virtual ScreenMetrics screen() const = 0;
  /// Opens a web or store address outside the game. Returns false (and logs) when the address
  /// is not one that may be opened or the opener cannot be started.
  virtual bool openUrl(std::string_view address) = 0;
};

}  // namespace engine
