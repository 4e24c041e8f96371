#pragma once
// The analytics service: named events without parameters.

#include <string>

namespace engine {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Sends the event `name` as it is.
  virtual void logEvent(const std::string& name) = 0;
};

}  // namespace engine
