/*
 * Hands out banner views that log what they are asked, and reports a requested advert as loaded
 * from update(). A view and the service share one ViewState: the view owns it and the service
 * holds it weakly, so the state goes when its view does. loadAd() raises a flag there, which
 * update() turns into a notification.
 */
#include "platform/services/LocalBigBannerService.h"

#include <algorithm>

namespace engine {
namespace {

class LocalBigBannerView : public BigBannerView {
 public:
  LocalBigBannerView(ServiceLog& log, std::shared_ptr<LocalBigBannerService::ViewState> state)
      : log_(log), state_(std::move(state)) {}
  ~LocalBigBannerView() override { log_.append({{"kind", "destroyBigBanner"}}); }

  void loadAd(const AdRequest& request) override {
    nlohmann::ordered_json entry;
    entry["kind"] = "bigBanner";
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    for (const auto& [key, value] : request.extras) extras[key] = value;
    entry["extras"] = std::move(extras);
    log_.append(std::move(entry));
    // A flag, not a count: two loadAd() calls before the next update() write two log entries but
    // give one report.
    state_->loadPending = true;
  }
  void hide() override { log_.append({{"kind", "hideBigBanner"}}); }
  Notification& loaded() override { return state_->loaded; }
  Notification& failedToLoad() override { return state_->failedToLoad; }

 private:
  ServiceLog& log_;
  std::shared_ptr<LocalBigBannerService::ViewState> state_;
};

}  // namespace

std::unique_ptr<BigBannerView> LocalBigBannerService::createView(const std::string& unitId, const BannerRect& rect) {
  nlohmann::ordered_json entry;
  entry["kind"] = "bigBannerView";
  entry["unit"] = unitId;
  entry["x"] = rect.x;
  entry["y"] = rect.y;
  entry["width"] = rect.width;
  entry["height"] = rect.height;
  log_.append(std::move(entry));
  auto state = std::make_shared<ViewState>();
  views_.push_back(state);
  return std::make_unique<LocalBigBannerView>(log_, std::move(state));
}

void LocalBigBannerService::update() {
  views_.erase(std::remove_if(views_.begin(), views_.end(), [](const auto& v) { return v.expired(); }), views_.end());
  // Copies: a handler may create or destroy views while the reports go out.
  std::vector<std::shared_ptr<ViewState>> due;
  for (const auto& weak : views_) {
    if (auto state = weak.lock(); state && state->loadPending) {
      // Lowered before notify() runs, so a handler that calls loadAd() again gets a fresh report
      // on the next update().
      state->loadPending = false;
      due.push_back(std::move(state));
    }
  }
  // The strong references in `due` keep a Notification alive while it runs, even if its handler
  // destroys the view.
  for (const auto& state : due) state->loaded.notify();
}

std::size_t LocalBigBannerService::viewCount() const {
  // States of destroyed views stay in the list until the next update(), so they are skipped here.
  return static_cast<std::size_t>(
      std::count_if(views_.begin(), views_.end(), [](const auto& v) { return !v.expired(); }));
}

}  // namespace engine
