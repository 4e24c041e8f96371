#include "platform/services/LocalAnalytics.h"

namespace engine {

bool LocalAnalytics::sent(const std::string& name) const {
  for (const auto& e : log_.entries()) {
    if (e.value("event", std::string()) == name) return true;
  }
  return false;
}

}  // namespace engine
