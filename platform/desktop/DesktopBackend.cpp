// The entry point of the desktop backend when it is loaded as a module of its own
// (convoy-desktop.so): the program asks for a window through platform/runtime/WindowLibrary and
// never links SDL, OpenGL or FFmpeg itself.

#include <memory>

#include "platform/desktop/DesktopWindow.h"

extern "C" __attribute__((visibility("default"))) void convoyMakeDesktopWindow(
    const engine::RuntimeOptions& options, std::unique_ptr<engine::WindowBackend>& out) {
  out = std::make_unique<engine::DesktopWindow>(options);
}
