/*
 * Turns an event name into one without spaces and sends it, or logs a warning when no service is
 * there.
 */
#include "services/CustomAnalytics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace convoy {

void CustomAnalytics::logDesignEvent(std::string name) {
  // Edits the by-value copy: "Level 1 start" becomes "Level_1_start".
  std::replace(name.begin(), name.end(), ' ', '_');
  engine::Engine* e = engine::Engine::current();
  if (engine::Services* services = e ? e->services() : nullptr) {
    services->analytics().logEvent(name);
  } else {
    engine::Log::warning("no analytics service: event " + name + " not sent");
  }
}

}  // namespace convoy
