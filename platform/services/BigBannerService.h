#pragma once
// The advert service that shows one custom-size banner ("big banner") at a place on the screen.
// Sizes and places are in density-independent units (dp, 160 per inch).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Notification.h"

namespace engine {

/// A banner's place and size on the screen, top-left corner, in dp.
struct BannerRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const BannerRect&) const = default;
};

/// What a banner is asked for with; `extras` are the service's named options ("npa" = "1":
/// non-personalised adverts only).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

/// One banner on the screen. Destroying the view removes the banner.
class BigBannerView {
 public:
  virtual ~BigBannerView() = default;
  /// Fetches an advert into the view; `loaded` or `failedToLoad` follows.
  virtual void loadAd(const AdRequest& request) = 0;
  /// Takes the banner off the screen (the view still exists).
  virtual void hide() = 0;
  virtual Notification& loaded() = 0;
  virtual Notification& failedToLoad() = 0;
};

class BigBannerService {
 public:
  virtual ~BigBannerService() = default;
  /// A view for the advert unit `unitId` of the size and place given.
  virtual std::unique_ptr<BigBannerView> createView(const std::string& unitId, const BannerRect& rect) = 0;
};

}  // namespace engine
