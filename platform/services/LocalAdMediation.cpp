/*
 * Imitates an advert service by keeping time and writing log entries. Requests are logged at once,
 * and some leave state that update works through later: pending initialisations, loads with a due
 * time and the one video playing. A rewarded video passes from loading_ to ready_ to playing_ and
 * leaves through finish. Due times are counted from now_, which moves only in update, so a request
 * made between two updates counts from the earlier one.
 */
#include "platform/services/LocalAdMediation.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

void LocalAdMediation::record(const char* kind, std::optional<int32_t> placement) {
  nlohmann::ordered_json entry;
  entry["kind"] = kind;
  if (placement) entry["placement"] = *placement;
  log_.append(std::move(entry));
}

void LocalAdMediation::initialise(bool consent) {
  nlohmann::ordered_json entry;
  entry["kind"] = "initialise";
  entry["consent"] = consent;
  log_.append(std::move(entry));
  ++pendingInitialisations_;
}

void LocalAdMediation::showInterstitial(int32_t placement) { record("interstitial", placement); }

void LocalAdMediation::showBanner(int32_t placement) { record("banner", placement); }

bool LocalAdMediation::isRewardedVideoReady(int32_t placement) {
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void LocalAdMediation::loadRewardedVideo(int32_t placement) {
  record("loadRewardedVideo", placement);
  if (!available_) {
    record("rewardedVideoLoadFailed", placement);
    return;
  }
  if (isRewardedVideoReady(placement) || loading_.contains(placement)) return;
  // With now_ at 10.0 the video becomes ready in the first update whose time reaches 10.5.
  loading_[placement] = Loading{now_ + kLoadSeconds};
}

void LocalAdMediation::showRewardedVideo(int32_t placement) {
  record("rewardedVideo", placement);
  if (!isRewardedVideoReady(placement)) {
    Log::warning("adverts: no rewarded video is ready for placement " + std::to_string(placement));
    return;
  }
  if (playing_) {
    Log::warning("adverts: a rewarded video is already playing");
    return;
  }
  // Showing uses up the loaded video, so the placement needs another load before it can show
  // again.
  ready_[placement] = false;
  playing_ = Playing{placement, now_ + kPlaySeconds, nextEnding_};
  // An ending chosen in advance applies to one video only; the one after it plays its full time
  // again.
  nextEnding_ = Ending::Play;
}

bool LocalAdMediation::endRewardedVideo(Ending ending) {
  if (!playing_) {
    nextEnding_ = ending;
    return false;
  }
  playing_->ending = ending;
  return true;
}

// A video that is already playing is left to run to its end.
void LocalAdMediation::setRewardedVideosAvailable(bool available) {
  available_ = available;
  if (!available) {
    loading_.clear();
    ready_.clear();
  }
}

// Needs a playing video. playing_ is cleared before the notification, so a handler finds no video
// playing and can show another one at once.
void LocalAdMediation::finish(Ending ending) {
  int32_t placement = playing_->placement;
  playing_.reset();
  if (ending == Ending::Close) {
    record("rewardedVideoClosed", placement);
    return;
  }
  record("rewardedVideoCompleted", placement);
  rewardedVideoCompleted_.notify();
}

void LocalAdMediation::update(double now) {
  now_ = now;
  while (pendingInitialisations_ > 0) {
    --pendingInitialisations_;
    initialised_ = true;
    record("initialisationSucceeded");
    initialisationSucceeded_.notify();
  }
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (now_ + 1e-9 >= it->second.readyAt) {
      ready_[it->first] = true;
      record("rewardedVideoReady", it->first);
      // erase returns the entry after the removed one, which keeps the walk over the map valid.
      it = loading_.erase(it);
    } else {
      ++it;
    }
  }
  if (playing_) {
    if (playing_->ending != Ending::Play) {
      finish(playing_->ending);
    } else if (now_ + 1e-9 >= playing_->endsAt) {
      finish(Ending::Complete);
    }
  }
}

}  // namespace engine
