#pragma once
// CustomAnalytics: every analytics event of the game goes out through logDesignEvent.

#include <string>

namespace convoy {

class CustomAnalytics {
 public:
  CustomAnalytics() = delete;

  /// Sends `name` with every space replaced by "_", as an event without parameters.
  static void logDesignEvent(std::string name);
};

}  // namespace convoy
