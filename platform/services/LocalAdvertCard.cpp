/*
 * Shows adverts and toasts on a canvas of their own, by polling instead of callbacks. create()
 * builds the object tree and stores the references that the other methods use without checking, so
 * it must run first. After that lateUpdate() reads new advert log entries and the state of the
 * rewarded video, then opens, counts down and closes the card. show() and hide() change showing_,
 * the card's visibility and the hold on play together. The toast runs on its own timer beside the
 * card.
 */
#include "platform/services/LocalAdvertCard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

constexpr Color kShade{0.02f, 0.02f, 0.03f, 0.88f};
constexpr Color kFrame{0.93f, 0.93f, 0.95f, 1};
constexpr Color kInside{0.16f, 0.20f, 0.30f, 1};
constexpr Color kTag{0.98f, 0.80f, 0.20f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};

UiRect& place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

void fill(GameObject& o) { place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

Image& panel(GameObject& o, Color color, float radius) {
  Image& i = o.addComponent<Image>();
  i.color = color;
  i.cornerRadius = radius;
  return i;
}

Text& label(GameObject& o, const std::string& s, float size, Color color, bool bold) {
  Text& t = o.addComponent<Text>();
  t.text = s;
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  return t;
}

}  // namespace

LocalAdvertCard& LocalAdvertCard::create(Engine& engine) {
  GameObject& root = engine.createObject(kObjectName);
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.matchWidthOrHeight = 1.0f;
  canvas.sortOrder = kSortOrder;
  LocalAdvertCard& self = root.addComponent<LocalAdvertCard>();

  GameObject& card = root.createChild("Card");
  fill(card);
  panel(card, kShade, 0);
  GameObject& frame = card.createChild("Frame");
  place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 360});
  panel(frame, kFrame, 20);
  GameObject& inside = frame.createChild("Inside");
  place(inside, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  panel(inside, kInside, 16);
  GameObject& tag = inside.createChild("Tag");
  place(tag, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {120, 34});
  panel(tag, kTag, 8);
  GameObject& tagText = tag.createChild("Label");
  fill(tagText);
  label(tagText, "ADVERT", 18, kInk, true);
  GameObject& kind = inside.createChild("Kind");
  place(kind, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {540, 50});
  self.kind_ = &label(kind, "", 36, kWhite, true);
  GameObject& detail = inside.createChild("Detail");
  place(detail, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -12}, {540, 32});
  self.detail_ = &label(detail, "", 20, kMuted, false);
  GameObject& countdown = inside.createChild("Countdown");
  place(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {540, 50});
  self.countdown_ = &label(countdown, "", 30, kTag, true);
  GameObject& note = inside.createChild("Note");
  place(note, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {540, 26});
  label(note, "Shown by the local advert service: nothing is downloaded.", 15, kMuted, false);
  GameObject& close = inside.createChild("Close");
  place(close, {1, 0}, {1, 0}, {1, 0}, {-18, 18}, {130, 42});
  panel(close, kWhite, 10);
  Button& button = close.addComponent<Button>();
  EventBinding binding;
  // The click is bound by names, not by a function pointer: the operation must match the one
  // registered in describe(), so renaming either alone disconnects the button.
  binding.target = &root;
  binding.component = std::string(kTypeName);
  binding.operation = "Close";
  button.onClick.bindings.push_back(binding);
  GameObject& closeText = close.createChild("Label");
  fill(closeText);
  label(closeText, "CLOSE  X", 18, kInk, true);
  self.card_ = &card;
  // Starts hidden to match showing_ being Nothing. Only the children are switched off, here and
  // later; the root that carries this component is left active.
  card.setActive(false);

  GameObject& toast = root.createChild("Toast");
  place(toast, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {640, 48});
  Image& toastPanel = panel(toast, {0.05f, 0.05f, 0.06f, 0.9f}, 24);
  toastPanel.raycastTarget = false;
  GameObject& toastText = toast.createChild("Text");
  fill(toastText);
  self.toastText_ = &label(toastText, "", 19, kWhite, false);
  self.toast_ = &toast;
  toast.setActive(false);

  engine.keepAlive(root);
  return self;
}

void LocalAdvertCard::show(Showing what, const std::string& kind, const std::string& detail) {
  showing_ = what;
  kind_->text = kind;
  detail_->text = detail;
  // Clears a leftover "Closed: no reward", which would otherwise make lateUpdate() skip the
  // countdown of the next rewarded video.
  countdown_->text = "";
  shownAt_ = engine().time().unscaledTime();
  shownOverScene_ = engine().sceneLoads();
  card_->setActive(true);
  // A card stands in front of the whole game: nothing of the scene under it runs or hears the
  // keys and the mouse until it goes, or a fight would go on (and a click fire) unseen.
  engine().holdPlay(true);
}

void LocalAdvertCard::hide() {
  showing_ = Showing::Nothing;
  card_->setActive(false);
  engine().holdPlay(false);
}

// Hides an interstitial at once, but leaves a rewarded video's card in place with showing_
// unchanged until lateUpdate() finds that the video no longer plays.
void LocalAdvertCard::Close() {
  Services* services = engine().services();
  if (showing_ == Showing::RewardedVideo && services) {
    // The service ends it on its next step; the card goes when it sees it has ended.
    services->localAdverts().endRewardedVideo(LocalAdMediation::Ending::Close);
    // lateUpdate() looks for the leading "Closed" and then leaves this text alone, so the wording
    // here and there must agree.
    countdown_->text = "Closed: no reward";
    return;
  }
  hide();
}

void LocalAdvertCard::lateUpdate() {
  Services* services = engine().services();
  if (!services) return;
  double now = engine().time().unscaledTime();
  const ServiceLog& log = services->advertLog();
  const auto& entries = log.entries();
  // Entries that left the log's window unseen (a burst within one frame) are skipped.
  seen_ = std::max(seen_, log.total() - entries.size());
  // Entries are numbered from the start of the run while the deque holds only the newest. With
  // total() at 300 and 256 entries kept, the front is number 44, so number 298 is found at index
  // 254.
  for (; seen_ < log.total(); ++seen_) {
    const auto& e = entries[seen_ - (log.total() - entries.size())];
    std::string kind = e.value("kind", std::string());
    // An interstitial logged while a card is up is passed over for good, because seen_ moves on
    // regardless.
    if (kind == "interstitial" && showing_ == Showing::Nothing) {
      show(Showing::Interstitial, "Interstitial advert", "placement " + std::to_string(e.value("placement", 0)));
    } else if (kind == "toast") {
      // A later toast replaces the text and restarts the time, so of several in one frame the last
      // one is seen.
      toastText_->text = e.value("text", std::string());
      toast_->setActive(true);
      toastUntil_ = now + kToastSeconds;
    }
  }
  bool playing = services->localAdverts().rewardedVideoPlaying();
  // A rewarded video takes over the card even from an interstitial that is still up; show() then
  // restarts shownAt_ for it.
  if (playing && showing_ != Showing::RewardedVideo) {
    show(Showing::RewardedVideo, "Rewarded video", "watch it to the end to earn the reward");
  }
  // Rounds up, so 2.4 seconds left reads 3. Subtracting 1e-9 keeps rounding noise such as
  // 2.0000000001 from reading 3 as well, and the lower bound of 1 covers a video that still plays
  // when its time is used up.
  const auto wholeSeconds = [](double left) {
    return std::to_string(std::max(1, static_cast<int>(std::ceil(left - 1e-9))));
  };
  if (showing_ == Showing::Interstitial) {
    // Nothing of the game waits for an interstitial, so it must never stand between the player
    // and the game for long: not past a few seconds, and not over a scene it was not asked in.
    double left = kInterstitialSeconds - (now - shownAt_);
    // An interstitial opened at 10.0 has 1.8 seconds left at 11.2 and reads 2; at 13.0 nothing is
    // left and it goes.
    if (left <= 1e-9 || engine().sceneLoads() != shownOverScene_) {
      hide();
    } else {
      countdown_->text = "Closes in " + wholeSeconds(left) + " s";
    }
  }
  if (showing_ == Showing::RewardedVideo) {
    if (!playing) {
      hide();
    } else if (countdown_->text.rfind("Closed", 0) != 0) {
      countdown_->text = "Reward in " + wholeSeconds(LocalAdMediation::kPlaySeconds - (now - shownAt_)) + " s";
    }
  }
  // Runs after the log loop, so a toast raised in this frame already has its new end time.
  if (toast_->activeSelf() && now >= toastUntil_) toast_->setActive(false);
}

}  // namespace engine
