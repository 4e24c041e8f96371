#pragma once
// LocalAdvertCard: what the local advert service shows in the window. An interstitial comes up
// as a full-screen card labelled with its placement that closes itself after a few seconds, at
// once when its close control is pressed, and when the scene it came up over is replaced: the
// one asked for as a level starts goes with the menu and never covers the level's briefing. A
// rewarded video is a card the player chose to watch: it counts down the seconds until the
// reward and completes unless it is closed first (closing it ends the video without the reward).
// Toasts appear for a moment near the bottom. The card lives on its own canvas above every other
// one and survives scene loads.
//
// It reads what the service was asked from the adverts' ServiceLog and whether a rewarded video
// plays from the service itself, so the service stays as it is; the window creates one at start
// (headless runs show nothing and have none).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

class Engine;

class LocalAdvertCard : public Component {
  CONVOY_COMPONENT(LocalAdvertCard)
  static void describe(TypeBuilder<LocalAdvertCard>& t) { t.op("Close", &LocalAdvertCard::Close); }

  /// Name of the object that carries the card, kept alive across scene loads.
  static constexpr const char* kObjectName = "LocalAdvertCard";
  /// Canvas order of the card: above the game's canvases.
  static constexpr int32_t kSortOrder = 1000;
  /// Seconds a toast stays up.
  static constexpr double kToastSeconds = 2.5;
  /// Seconds of real time an interstitial stays up unless it is closed sooner.
  static constexpr double kInterstitialSeconds = 3.0;

  /// Builds the card's objects in `engine` and keeps them alive; returns the card.
  static LocalAdvertCard& create(Engine& engine);

  /// The close control: a rewarded video ends without its reward, an interstitial goes away.
  void Close();

  /// Follows the service after it has moved on in this frame.
  void lateUpdate() override;

  enum class Showing { Nothing, Interstitial, RewardedVideo };
  Showing showing() const { return showing_; }

 private:
  void show(Showing what, const std::string& kind, const std::string& detail);
  void hide();

  Ref<GameObject> card_;
  Ref<GameObject> toast_;
  Ref<Text> kind_;
  Ref<Text> detail_;
  Ref<Text> countdown_;
  Ref<Text> toastText_;
  Showing showing_ = Showing::Nothing;
  std::size_t seen_ = 0;         // advert log entries looked at so far (ServiceLog::total)
  double shownAt_ = 0;           // unscaled time the interstitial or rewarded video came up
  uint64_t shownOverScene_ = 0;  // the engine's scene load count when the interstitial came up
  double toastUntil_ = 0;
};

}  // namespace engine
