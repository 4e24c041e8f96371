/*
 * Runs a truck shop on top of the preference store: ownership, the XP balance and the selected
 * truck are read from and written to it, while truckNo holds the truck on show. An arrow press
 * moves truckNo, refreshes the lock panel through CheckTruck and starts the TruckChange sequence,
 * which swaps the model and then frees the arrows. XP falls in BuyButtonClicked and rises in
 * RewardedVideoComplete, which is reached through a subscription held between onEnable and
 * onDisable.
 */
#include "frontend/test.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "services/AdsUtility.h"
#include "services/soundManagerGamePlay.h"
#include "state/GameConstants.h"

namespace convoy {

void test::describe(engine::TypeBuilder<test>& t) {
  t.field("anim", &test::anim)
      .field("left", &test::left)
      .field("right", &test::right)
      .field("totalobjects", &test::totalobjects)
      .field("truckselection", &test::truckselection)
      .field("mainMenu", &test::mainMenu)
      .field("XPText", &test::XPText)
      .field("Lockeddialoge", &test::Lockeddialoge)
      .field("buyText", &test::buyText)
      .field("selectButton", &test::selectButton)
      .field("lessXP", &test::lessXP)
      .field("Loading", &test::Loading)
      .field("xps", &test::xps)
      .field("soundManagerGamePlayHandler", &test::soundManagerGamePlayHandler)
      .field("truckNo", &test::truckNo)
      .field("isWatchVideoClicked", &test::isWatchVideoClicked);
  t.op("Open", &test::Open)
      .op("CheckTruck", &test::CheckTruck)
      .op("OnNextButton", &test::OnNextButton)
      .op("OnBackButton", &test::OnBackButton)
      .op("BuyButtonClicked", &test::BuyButtonClicked)
      .op("HideNotEnoughXP", &test::HideNotEnoughXP)
      .op("WatchVideoClicked", &test::WatchVideoClicked)
      .op("RewardedVideoComplete", &test::RewardedVideoComplete)
      .op("SelectButton", &test::SelectButton)
      .op("BackButton", &test::BackButton)
      .op("LoadingDeactive", &test::LoadingDeactive)
      .op("ButtonsActive", &test::ButtonsActive);
}

namespace {

/// A hand-edited "XP" near the int limit stays at the limit instead of wrapping.
int32_t addClamped(int32_t a, int32_t b) {
  // The sum is taken in 64 bits, since a 32-bit one could overflow before the clamp: 2147483647 +
  // 300 gives 2147483647.
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string test::xpLine(int spaces, int32_t xp) {
  // Widened before the sign is dropped, because the lowest int32_t has no positive counterpart in
  // 32 bits.
  std::string digits = std::to_string(xp < 0 ? -static_cast<int64_t>(xp) : static_cast<int64_t>(xp));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: in "1300" that is
    // at i = 1 with three left, giving "1,300". The i > 0 test keeps "300" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return std::string(static_cast<std::size_t>(spaces), ' ') + (xp < 0 ? "-" : "") + grouped;
}

void test::Open() { gameObject().setActive(true); }

void test::awake() {
  truckNo = 0;
  // The first truck is owned from the start. This must come before CheckTruck(0), which would
  // otherwise show it as locked on a fresh store. Unlock keys count from 1, truckNo from 0.
  engine().prefs().setInt(GameConstants::unLockTruckKey(1), 1);
  anim = gameObject().getComponent<engine::Animator>();
  XPText->text = xpLine(3, engine().prefs().getInt(GameConstants::XPKey, 0));
  CheckTruck(0);
}

void test::onEnable() {
  if (engine::Services* services = engine().services()) {
    videoCompleted_ = services->adverts().rewardedVideoCompleted().subscribe(
        [this] { engine().guard(*this, "RewardedVideoComplete", [this] { RewardedVideoComplete(); }); });
  }
}

void test::onDisable() { videoCompleted_.reset(); }

void test::click() { soundManagerGamePlayHandler->playButtonClickedSound(); }

// Blocks presses without hiding the arrow; whether it is visible is set apart, with setActive. An
// arrow with no Button is left alone.
void test::setArrowClickable(engine::GameObject& arrow, bool clickable) {
  if (engine::Button* b = arrow.getComponent<engine::Button>()) b->interactable = clickable;
}

// Only a stored 1 counts as owned; a missing key reads as 0 and so as locked. For a locked truck
// xps must have an entry at this index, as at() throws otherwise.
void test::CheckTruck(int32_t shown) {
  if (engine().prefs().getInt(GameConstants::unLockTruckKey(shown + 1), 0) == 1) {
    Lockeddialoge->setActive(false);
    selectButton->setActive(true);
  } else {
    buyText->text = "You Need " + std::to_string(xps.at(static_cast<std::size_t>(shown))) + " XPs to Buy This Truck.";
    Lockeddialoge->setActive(true);
    selectButton->setActive(false);
  }
}

void test::OnNextButton() {
  // Already on the last truck (index 2): nothing changes, not even a click is heard.
  if (truckNo > 1) return;
  ++truckNo;
  if (truckNo == 2) left->setActive(false);
  right->setActive(true);
  click();
  CheckTruck(truckNo);
  anim->SetBool(kButtonParameter, false);
  setArrowClickable(*left, false);
  startSequence(TruckChange());
}

void test::OnBackButton() {
  if (truckNo >= 1) {
    --truckNo;
    left->setActive(true);
    if (truckNo == 0) right->setActive(false);
  }
  click();
  CheckTruck(truckNo);
  anim->SetBool(kButtonParameter, false);
  setArrowClickable(*left, false);
  setArrowClickable(*right, false);
  startSequence(TruckChange());
}

// Takes two seconds in all: one before the swap, one after it until the arrows work again. truckNo
// is read after the first wait, so the model shown is the one current at that moment, not at the
// press. All models are hidden first, so the sequence needn't know which one was showing.
engine::Sequence test::TruckChange() {
  co_await engine::wait(1.0);
  anim->SetBool(kButtonParameter, true);
  for (auto& model : totalobjects) model->setActive(false);
  totalobjects.at(static_cast<std::size_t>(truckNo))->setActive(true);
  co_await engine::wait(0.5);
  co_await engine::wait(0.5);
  ButtonsActive();
}

void test::BuyButtonClicked() {
  click();
  int32_t xp = engine().prefs().getInt(GameConstants::XPKey, 0);
  // XP equal to the price is enough: with 500 XP a truck at 500 is bought and leaves 0.
  int32_t price = xps.at(static_cast<std::size_t>(truckNo));
  // Too little: nothing is written, and the player is told why nothing was bought.
  if (xp < price) {
    if (lessXP) lessXP->setActive(true);
    return;
  }
  Lockeddialoge->setActive(false);
  selectButton->setActive(true);
  // Unlock and payment are both written before the one sync, so that it covers the two together.
  engine().prefs().setInt(GameConstants::unLockTruckKey(truckNo + 1), 1);
  engine().prefs().setInt(GameConstants::XPKey, xp - price);
  engine().prefs().sync();  // a purchase is on the disk before the player sees it made
  XPText->text = xpLine(1, engine().prefs().getInt(GameConstants::XPKey, 0));
}

void test::WatchVideoClicked() {
  click();
  // Set before the video is asked for, so that a completion finds the request already marked.
  isWatchVideoClicked = true;
  AdsUtility::showRewardedVideo();
}

void test::RewardedVideoComplete() {
  // Completions are announced by the shared advert service, so one that no press here asked for
  // pays nothing. Clearing the flag below limits each press to one reward.
  if (!isWatchVideoClicked) return;
  int32_t xp = engine().prefs().getInt(GameConstants::XPKey, 0);
  engine().prefs().setInt(GameConstants::XPKey, addClamped(xp, kVideoReward));
  isWatchVideoClicked = false;
  if (XPText) XPText->text = xpLine(1, engine().prefs().getInt(GameConstants::XPKey, 0));
}

void test::SelectButton() {
  click();
  // Stored counting from 0, unlike the unlock keys: the third truck is saved as 2 but unlocked
  // under key number 3.
  engine().prefs().setInt(GameConstants::TruckSelectedKey, truckNo);
  BackButton();
}

void test::BackButton() {
  click();
  truckselection->setActive(false);
  mainMenu->setActive(true);
}

void test::HideNotEnoughXP() {
  click();
  if (lessXP) lessXP->setActive(false);
}

void test::LoadingDeactive() { Loading->setActive(false); }

void test::ButtonsActive() {
  setArrowClickable(*left, true);
  setArrowClickable(*right, true);
}

}  // namespace convoy
