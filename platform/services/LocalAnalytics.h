#pragma once
// A stand-in for the analytics service: each event becomes {"event":"NAME"} in its ServiceLog.

#include <set>
#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceLog.h"

namespace engine {

class LocalAnalytics : public AnalyticsService {
 public:
  explicit LocalAnalytics(ServiceLog& log) : log_(log) {}
  void logEvent(const std::string& name) override;
  /// Whether the event `name` was sent in this run.
  bool sent(const std::string& name) const;

 private:
  ServiceLog& log_;
  // The game's event names are a fixed few (a prefix and a level number), so this stays small
  // where the log itself only keeps a window.
  std::set<std::string, std::less<>> sent_;
};

}  // namespace engine
