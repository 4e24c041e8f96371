#pragma once
// A stand-in for the analytics service: each event becomes {"event":"NAME"} in its ServiceLog.

#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceLog.h"

namespace engine {

class LocalAnalytics : public AnalyticsService {
 public:
  explicit LocalAnalytics(ServiceLog& log) : log_(log) {}
  void logEvent(const std::string& name) override { log_.append({{"event", name}}); }
  /// Whether the event `name` was sent in this run.
  bool sent(const std::string& name) const;

 private:
  ServiceLog& log_;
};

}  // namespace engine
