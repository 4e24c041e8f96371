#pragma once
// PlatformUtility: the platform's own exit dialog and short toast messages, which the advert
// façade reaches by the class name in AdsUtility::fullClassName.

#include <string>
#include <string_view>

#include "services/GameSettings.h"

namespace convoy {

class PlatformUtility {
 public:
  PlatformUtility() = delete;

  /// The name this class is reached by.
  static constexpr std::string_view kClassName = settings::kPlatformUtilityClass;

  /// The platform's dialog that asks whether to leave the app.
  static void showExitDialog();
  /// A short message over the game that goes away by itself.
  static void showToast(const std::string& message);
};

}  // namespace convoy
