#pragma once
// A stand-in for the big-banner advert service: it draws nothing and writes each view, request,
// hide and removal to its ServiceLog. A requested advert reports "loaded" on the next frame.

#include <memory>
#include <vector>

#include "platform/services/BigBannerService.h"
#include "platform/services/ServiceLog.h"

namespace engine {

class LocalBigBannerService : public BigBannerService {
 public:
  explicit LocalBigBannerService(ServiceLog& log) : log_(log) {}

  std::unique_ptr<BigBannerView> createView(const std::string& unitId, const BannerRect& rect) override;
  /// Sends the reports that are due; called once a frame.
  void update();
  /// Views that exist now.
  std::size_t viewCount() const;

  /// What a view shares with the service: the service only sends reports while the view lives.
  struct ViewState {
    Notification loaded;
    Notification failedToLoad;
    bool loadPending = false;
  };

 private:
  ServiceLog& log_;
  std::vector<std::weak_ptr<ViewState>> views_;
};

}  // namespace engine
