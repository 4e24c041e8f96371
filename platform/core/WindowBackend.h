#pragma once
// What the runtime needs from a window to play in it: events in, frames out. The desktop backend
// (platform/desktop) implements it; the runtime's frame loop is the same one that runs headless.

#include <filesystem>
#include <string>

#include "platform/core/Vector2.h"

namespace engine {

class Engine;
class ScriptRunner;
class UiPointer;

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  /// Opens the window, its sound and its device for `engine`; false (with the reason logged)
  /// when that cannot be done. Pointer events go to `pointer`.
  virtual bool open(Engine& engine, UiPointer& pointer) = 0;
  /// Takes the pending window events (keys into the engine's input, the pointer into the user
  /// interface); false once the window has been closed.
  virtual bool pollEvents() = 0;
  /// Draws the frame: the scene, the user interface and the GUI (the engine's after-GUI hook).
  virtual void render() = 0;
  /// Shows what render() drew.
  virtual void present() = 0;
  /// Writes the last frame drawn as a PNG file; false, with `error` set, when it cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  /// The drawing area in pixels.
  virtual Vector2 screenSize() const = 0;
  /// Lets go of the engine: its audio and device pointers are cleared.
  virtual void close() = 0;
  /// Shows a message in a dialog of its own, before or without open(), and waits until the
  /// player closes it; for a start that cannot go on.
  virtual void showMessage(const std::string& /*title*/, const std::string& /*text*/) {}
  /// Script commands of the window's own (taken before the runtime's), added before it opens.
  virtual void addScriptCommands(ScriptRunner& /*runner*/) {}
};

}  // namespace engine
