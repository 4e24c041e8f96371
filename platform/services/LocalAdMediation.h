#pragma once
// A stand-in for the advert mediation service that runs on this machine: it shows nothing, writes
// every request and report to its ServiceLog, and behaves as the game expects a real one to: the
// initialisation succeeds on the next frame, a rewarded video is ready a moment after it is
// loaded and completes after a few seconds of play unless it is closed first. Playtest scripts and
// tests steer the rewarded video with completeRewardedVideo / closeRewardedVideo /
// setRewardedVideosAvailable.

#include <map>
#include <optional>

#include "platform/services/AdMediation.h"
#include "platform/services/ServiceLog.h"

namespace engine {

class LocalAdMediation : public AdMediation {
 public:
  /// Seconds of real time from a load to the video being ready.
  static constexpr double kLoadSeconds = 0.5;
  /// Seconds of real time a rewarded video plays before it completes.
  static constexpr double kPlaySeconds = 3.0;

  explicit LocalAdMediation(ServiceLog& log) : log_(log) {}

  void initialise(bool consent) override;
  void showInterstitial(int32_t placement) override;
  void showBanner(int32_t placement) override;
  bool isRewardedVideoReady(int32_t placement) override;
  void showRewardedVideo(int32_t placement) override;
  void loadRewardedVideo(int32_t placement) override;
  Notification& initialisationSucceeded() override { return initialisationSucceeded_; }
  Notification& rewardedVideoCompleted() override { return rewardedVideoCompleted_; }

  /// Moves time on to `now` (seconds of real time) and sends what is due; called once a frame.
  void update(double now);

  /// How a rewarded video ends when the player is not steered otherwise.
  enum class Ending { Play, Complete, Close };
  /// Ends the playing rewarded video now: watched to the end (`Complete`) or closed early
  /// (`Close`). With none playing, the next one shown ends so as soon as it starts. Returns
  /// whether a video was playing.
  bool endRewardedVideo(Ending ending);
  /// While false, no rewarded video can be had: the loaded or loading one is dropped and every
  /// load fails, as when the service has no advert to fill it with.
  void setRewardedVideosAvailable(bool available);
  /// A rewarded video is playing now.
  bool rewardedVideoPlaying() const { return playing_.has_value(); }
  bool initialised() const { return initialised_; }

 private:
  struct Loading {
    double readyAt = 0.0;
  };
  struct Playing {
    int32_t placement = 0;
    double endsAt = 0.0;
    Ending ending = Ending::Play;
  };
  void record(const char* kind, std::optional<int32_t> placement = std::nullopt);
  void finish(Ending ending);

  ServiceLog& log_;
  Notification initialisationSucceeded_;
  Notification rewardedVideoCompleted_;
  double now_ = 0.0;
  bool initialised_ = false;
  int pendingInitialisations_ = 0;
  bool available_ = true;
  std::map<int32_t, Loading> loading_;
  std::map<int32_t, bool> ready_;
  std::optional<Playing> playing_;
  Ending nextEnding_ = Ending::Play;
};

}  // namespace engine
