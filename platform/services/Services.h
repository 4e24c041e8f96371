#pragma once
// The outside services the game talks to (advert mediation, big banner, analytics, device), as
// local stand-ins that record what they are asked. The runtime makes one at start-up and hands it
// to the engine, which keeps it until after the last object is gone and moves it on every frame.

#include <memory>

#include "platform/services/LocalAdMediation.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalBigBannerService.h"
#include "platform/services/LocalDevice.h"
#include "platform/services/ServiceLog.h"

namespace engine {

struct EngineConfig;

class Services {
 public:
  /// File names in the data folder.
  static constexpr const char* kAdvertsFile = "adverts.jsonl";
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";

  /// Records into the data folder of `config` (in memory only when it has none).
  explicit Services(const EngineConfig& config);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  AdMediation& adverts() { return adverts_; }
  BigBannerService& bigBanner() { return bigBanner_; }
  AnalyticsService& analytics() { return analytics_; }
  DeviceService& device() { return device_; }

  // The stand-ins themselves, for playtest scripts and tests that steer and inspect them.
  LocalAdMediation& localAdverts() { return adverts_; }
  LocalBigBannerService& localBigBanner() { return bigBanner_; }
  LocalAnalytics& localAnalytics() { return analytics_; }
  LocalDevice& localDevice() { return device_; }
  /// Every advert request and report of this run (also the device's dialog and toasts).
  const ServiceLog& advertLog() const { return advertLog_; }
  /// Every analytics event of this run.
  const ServiceLog& analyticsLog() const { return analyticsLog_; }

  /// Delivers what the services report, on the main thread; `now` is unscaled time in seconds.
  void update(double now);

 private:
  ServiceLog advertLog_;
  ServiceLog analyticsLog_;
  LocalAdMediation adverts_{advertLog_};
  LocalBigBannerService bigBanner_{advertLog_};
  LocalAnalytics analytics_{analyticsLog_};
  LocalDevice device_;
};

/// Opens a web or store address in the browser through the engine's device service: never through
/// a shell, only logged when headless. Returns false (logged) when it cannot be opened; the player
/// then sees a toast with the address (also when the opener starts but fails later).
bool openUrl(std::string_view address);

/// Shows the player a short message over the game that goes away by itself, through the engine's
/// device service (in the window near the bottom of the screen, headless only in the log). For any
/// code that has to tell the player something without a panel of its own: an address that could
/// not be opened, progress that could not be saved. Without device services it is only logged.
void showToast(const std::string& text);

}  // namespace engine
