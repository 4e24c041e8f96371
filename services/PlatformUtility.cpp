/*
 * Forwards the exit dialog to the device service, which may be absent, and toasts straight to the
 * engine's own function.
 */
#include "services/PlatformUtility.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace convoy {
namespace {

// Looked up on each call, so no pointer outlives the engine; null without an engine or its
// services.
engine::DeviceService* device() {
  engine::Engine* e = engine::Engine::current();
  engine::Services* services = e ? e->services() : nullptr;
  return services ? &services->device() : nullptr;
}

}  // namespace

void PlatformUtility::showExitDialog() {
  if (engine::DeviceService* d = device()) {
    d->showExitDialog();
  } else {
    engine::Log::warning("no device services: exit dialog not shown");
  }
}

void PlatformUtility::showToast(const std::string& message) { engine::showToast(message); }

}  // namespace convoy
