/*
 * Each event goes to the log and to a name set that answers sent().
 */
#include "platform/services/LocalAnalytics.h"

namespace engine {

void LocalAnalytics::logEvent(const std::string& name) {
  log_.append({{"event", name}});
  sent_.insert(name);
}

bool LocalAnalytics::sent(const std::string& name) const { return sent_.contains(name); }

}  // namespace engine
