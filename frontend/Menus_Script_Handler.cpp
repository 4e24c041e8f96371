/*
 * Each button handler switches screens directly by activating and deactivating scene objects, so
 * the current screen is simply whichever objects are active. Opening a level list rereads the
 * stored progress and then draws locks, won badges and the hint from it. A transport level loads
 * the gameplay scene from here, while a shooting level only stores its number and goes on to the
 * gun selection. Rewarded launches take two steps: the button press records the level and mode in
 * `pendingLaunch`, and the completion notification later carries out that launch.
 */
#include "frontend/Menus_Script_Handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/GameSettings.h"
#include "services/soundManagerGamePlay.h"
#include "state/GameConstants.h"
#include "state/LevelKeyRules.h"

namespace convoy {

void Menus_Script_Handler::describe(engine::TypeBuilder<Menus_Script_Handler>& t) {
  using M = Menus_Script_Handler;
  // These strings are the names the engine is given for the members. They are separate from the
  // C++ identifiers, so renaming a member does not rename what is registered here.
  t.field("main_menu_screen", &M::main_menu_screen)
      .field("Mode_selection", &M::Mode_selection)
      .field("level_selection_transport", &M::level_selection_transport)
      .field("level_selection_shooting", &M::level_selection_shooting)
      .field("Gun_selection", &M::Gun_selection)
      .field("Gunselection_obj", &M::Gunselection_obj)
      .field("Gunselection_extra", &M::Gunselection_extra)
      .field("guncamera", &M::guncamera)
      .field("Setting", &M::Setting)
      .field("aboutus", &M::aboutus)
      .field("RateusDialoge", &M::RateusDialoge)
      .field("exitdialog", &M::exitdialog)
      .field("loadingScreenObject", &M::loadingScreenObject)
      .field("soundManagerGamePlayhandler", &M::soundManagerGamePlayhandler)
      .field("loadingBar", &M::loadingBar)
      .field("loadingText", &M::loadingText)
      .field("level_transport", &M::level_transport)
      .field("level_shooting", &M::level_shooting)
      .field("hint_transport", &M::hint_transport)
      .field("hint_shooting", &M::hint_shooting)
      .field("playerPrefUnlockValue", &M::playerPrefUnlockValue)
      .field("playerPrefUnlockValue_shooting", &M::playerPrefUnlockValue_shooting)
      .field("levelno", &M::levelno)
      .field("levelno_shooting", &M::levelno_shooting)
      .field("pendingLaunch", &M::pendingLaunch);
  // The level buttons' ops, such as `PlayLevel`, take the level number as their argument, counted
  // from 1 like the lists' levels.
  t.op("Open_modeselection", &M::Open_modeselection)
      .op("back_modeselection", &M::back_modeselection)
      .op("Open_level_selection_transport", &M::Open_level_selection_transport)
      .op("backButton", &M::backButton)
      .op("Openlevel_selection_shooting", &M::Openlevel_selection_shooting)
      .op("backshootinglevels", &M::backshootinglevels)
      .op("Open_Gunselection", &M::Open_Gunselection)
      .op("back_Gunselection", &M::back_Gunselection)
      .op("ButtonTruckSelection", &M::ButtonTruckSelection)
      .op("SettingClicked", &M::SettingClicked)
      .op("SettingClickedOff", &M::SettingClickedOff)
      .op("AboutUsClicked", &M::AboutUsClicked)
      .op("AboutUsOff", &M::AboutUsOff)
      .op("rateUSButton", &M::rateUSButton)
      .op("PolicyButton", &M::PolicyButton)
      .op("ExitYesPressed", &M::ExitYesPressed)
      .op("ExitNoPressed", &M::ExitNoPressed)
      .op("ExitClicked", &M::ExitClicked)
      .op("level_selection_initaliztion", &M::level_selection_initaliztion)
      .op("levelCheck", &M::levelCheck)
      .op("levelselectioninitaliztion_shooting", &M::levelselectioninitaliztion_shooting)
      .op("levelCheck_shooting", &M::levelCheck_shooting)
      .op("PlayLevel", &M::PlayLevel)
      .op("PlayLevel_shooting", &M::PlayLevel_shooting)
      .op("WatchVideoClicked", &M::WatchVideoClicked)
      .op("WatchVideoClicked_shooting", &M::WatchVideoClicked_shooting)
      .op("AwardUser", &M::AwardUser)
      .op("Awarduser_shooting", &M::Awarduser_shooting)
      .op("RewardedVideoComplete", &M::RewardedVideoComplete)
      .op("RewardedVideoComplete_shooting", &M::RewardedVideoComplete_shooting);
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Menus_Script_Handler::onEnable() {
  engine().time().setTimeScale(1.0f);
  GameConstants::isWatchVideoPlayLevel = false;
  // Without services there is nothing to subscribe to; the menu still works, but no completed
  // video can start a level from here.
  if (engine::Services* services = engine().services()) {
    engine::Notification& completed = services->adverts().rewardedVideoCompleted();
    // Both handlers listen to the same notification, so a finished video calls both.
    // `pendingLaunch` decides which one acts.
    awardUser_ = completed.subscribe([this] { engine().guard(*this, "AwardUser", [this] { AwardUser(); }); });
    awardUserShooting_ = completed.subscribe(
        [this] { engine().guard(*this, "Awarduser_shooting", [this] { Awarduser_shooting(); }); });
  }
  // The shooting list is opened and the main menu hidden here, so that `start` finds the main menu
  // inactive and leaves the selection music alone.
  if (GameConstants::isfromshootingmode) {
    Openlevel_selection_shooting();
    main_menu_screen->setActive(false);
  }
}

void Menus_Script_Handler::onDisable() {
  // The callbacks capture `this`, so the subscriptions are held only while the component is
  // enabled; `onEnable` makes new ones.
  awardUser_.reset();
  awardUserShooting_.reset();
}

void Menus_Script_Handler::start() {
  AdsUtility::showBanner(kMenuBannerPlacement);
  // Arriving on the shooting level selection (from a shooting level's next button) has started
  // the selection music already; the menu music would play on top of it.
  if (main_menu_screen->activeSelf()) soundManagerGamePlayhandler->PlayMainMenuMusic();
}

void Menus_Script_Handler::update() {
  // `async_` is set only by a transport launch; a shooting level is loaded by the gun selection,
  // which keeps its own operation.
  if (async_) showLoadProgress();
  // The back key is answered only while the main menu is really visible, so it does not raise the
  // exit dialog from the selection screens.
  if (engine().input().backKeyDown() && main_menu_screen->activeInHierarchy()) openExitDialog();
}

void Menus_Script_Handler::openExitDialog() {
  exitdialog->setActive(true);
  AdsUtility::showExitAd();
}

void Menus_Script_Handler::showLoadProgress() {
  // The clamp keeps the bar and the text within 0 to 100 percent whatever the operation reports.
  float progress = std::clamp(async_->progress(), 0.0f, 1.0f);
  if (loadingBar) loadingBar->fillAmount = progress;
  // Rounds to the nearest whole percent, where the cast alone would cut off the fraction: 0.456
  // becomes "46%", not "45%".
  if (loadingText) loadingText->text = std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%";
}

// --- Sounds -------------------------------------------------------------------------------------

void Menus_Script_Handler::click() { soundManagerGamePlayhandler->playButtonClickedSound(); }

// Stops one track as it starts the other, since the two would otherwise play over each other;
// `toMenuMusic` is the reverse.
void Menus_Script_Handler::toSelectionMusic() {
  soundManagerGamePlayhandler->StopMainMenuMusic();
  soundManagerGamePlayhandler->PlaySelectionScreenMusic();
}

void Menus_Script_Handler::toMenuMusic() {
  soundManagerGamePlayhandler->PlayMainMenuMusic();
  soundManagerGamePlayhandler->StopSelectionScreenMusic();
}

// --- Screens ------------------------------------------------------------------------------------

void Menus_Script_Handler::Open_modeselection() {
  click();
  toSelectionMusic();
  main_menu_screen->setActive(false);
  Mode_selection->setActive(true);
}

void Menus_Script_Handler::back_modeselection() {
  click();
  toMenuMusic();
  main_menu_screen->setActive(true);
  Mode_selection->setActive(false);
}

void Menus_Script_Handler::Open_level_selection_transport() {
  click();
  toSelectionMusic();
  Mode_selection->setActive(false);
  level_selection_transport->setActive(true);
  // The locks are redrawn at each opening, so progress stored since the last visit shows up.
  level_selection_initaliztion();
}

// The mode selection is a selection screen, so the selection music keeps playing on the way back
// to it; the menu music comes back with the main menu.
void Menus_Script_Handler::backButton() {
  click();
  toMenuMusic();
  Mode_selection->setActive(true);
  level_selection_transport->setActive(false);
}

// Also called from `onEnable` and `back_Gunselection`, where the mode selection is not the screen
// being left; hiding it is then just a precaution against two screens showing.
void Menus_Script_Handler::Openlevel_selection_shooting() {
  click();
  toSelectionMusic();
  level_selection_shooting->setActive(true);
  levelselectioninitaliztion_shooting();
  Mode_selection->setActive(false);
}

void Menus_Script_Handler::backshootinglevels() {
  click();
  toMenuMusic();
  level_selection_shooting->setActive(false);
  Mode_selection->setActive(true);
}

// The chosen level must already be stored when this runs, because the gun selection reads it to
// word its in-hand mark. Both callers in this class store it first.
void Menus_Script_Handler::Open_Gunselection() {
  click();
  toSelectionMusic();
  Gun_selection->setActive(true);
  Gunselection_obj->setActive(true);
  Gunselection_extra->setActive(true);
  level_selection_shooting->setActive(false);
  guncamera->setActive(true);
}

void Menus_Script_Handler::back_Gunselection() {
  click();
  toMenuMusic();
  Gun_selection->setActive(false);
  Gunselection_obj->setActive(false);
  Gunselection_extra->setActive(false);
  guncamera->setActive(false);
  // Reopening the list also refreshes its locks and switches to the selection music, so the menu
  // music started above does not stay on.
  Openlevel_selection_shooting();
}

void Menus_Script_Handler::ButtonTruckSelection() {
  click();
  soundManagerGamePlayhandler->MainMenuMusic->stop();
  soundManagerGamePlayhandler->PlaySelectionScreenMusic();
  level_selection_transport->setActive(false);
}

void Menus_Script_Handler::SettingClicked() {
  click();
  Setting->setActive(true);
}

void Menus_Script_Handler::SettingClickedOff() {
  click();
  Setting->setActive(false);
}

void Menus_Script_Handler::AboutUsClicked() {
  click();
  aboutus->setActive(true);
}

void Menus_Script_Handler::AboutUsOff() {
  click();
  aboutus->setActive(false);
}

void Menus_Script_Handler::rateUSButton() { RateusDialoge->setActive(true); }

void Menus_Script_Handler::PolicyButton() { engine::openUrl(settings::kPrivacyPolicyLink); }

void Menus_Script_Handler::ExitYesPressed() {
  exitdialog->setActive(false);
  engine().device().quit();
}

void Menus_Script_Handler::ExitNoPressed() {
  click();
  exitdialog->setActive(false);
}

void Menus_Script_Handler::ExitClicked() {
  click();
  openExitDialog();
}

// --- Level selection ----------------------------------------------------------------------------

void Menus_Script_Handler::unlockButtons(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                         int32_t unlockValue) {
  // This must come before the cast below: -1 converted to `std::size_t` becomes a huge number, and
  // the minimum would then open every button.
  if (unlockValue <= 0) return;
  // A stored value beyond the list is cut to its length: 12 with 10 buttons opens 10, and 3 opens
  // entries 0 to 2.
  std::size_t count = std::min(static_cast<std::size_t>(unlockValue), buttons.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& button = *buttons[i];
    if (engine::Button* b = button.getComponent<engine::Button>()) {
      b->interactable = true;
    } else {
      // A card without a Button could never be made clickable, so it is reported by its field name
      // instead of being passed over.
      throw engine::MissingReference(buttons[i].fieldName() + " (its Button)");
    }
    button.child(0).setActive(false);
    button.child(1).setActive(false);
  }
}

void Menus_Script_Handler::level_selection_initaliztion() {
  engine().time().setTimeScale(1.0f);
  // Kept apart from the time scale reset, so `levelCheck` can redraw the list without touching
  // game time.
  levelCheck();
}

void Menus_Script_Handler::markWonLevels(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                         const std::function<std::optional<std::string>(int32_t)>& line) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject& card = *buttons[i];
    // Child 2 exists only from three children on; this test also covers children 0 and 1 used
    // further down.
    if (card.childCount() < 3) continue;
    engine::GameObject& badge = card.child(2);
    // Entries count from 0 and levels from 1, so entry 4 asks about level 5.
    std::optional<std::string> text = line(static_cast<int32_t>(i) + 1);
    // Set in both directions, so a badge left visible in the scene is hidden on a level that is
    // not won.
    badge.setActive(text.has_value());
    if (!text) continue;
    if (engine::Text* t = badge.getComponentInChildren<engine::Text>(true)) t->text = *text;
    // Won while still locked (played through the video): a lock and a video offer under the badge
    // would say it cannot be played, and the offer hid the badge. It plays again from its card.
    if (engine::Button* b = card.getComponent<engine::Button>()) b->interactable = true;
    card.child(0).setActive(false);
    card.child(1).setActive(false);
  }
}

namespace {

// The sign test guards the cast, as a negative value would otherwise count as huge. With 10
// levels, 9 gives false and 10 or more gives true.
bool allOpen(int32_t unlockValue, std::size_t levels) {
  return unlockValue > 0 && static_cast<std::size_t>(unlockValue) >= levels;
}

}  // namespace

void Menus_Script_Handler::levelCheck() {
  engine::PreferenceStore& prefs = engine().prefs();
  // With nothing stored the value is 1, so a new player finds the first level open.
  playerPrefUnlockValue = prefs.getInt(GameConstants::unlockLevelPref_transport, 1);
  unlockButtons(level_transport, playerPrefUnlockValue);
  // Runs after `unlockButtons`, because a level won ahead of the unlock value must still end up
  // clickable. A negative best means no win, so a best of 0 counts as won.
  markWonLevels(level_transport, [&prefs](int32_t level) -> std::optional<std::string> {
    float best = LevelKeyRules::transportBest(prefs, level);
    if (best < 0.0f) return std::nullopt;
    return LevelKeyRules::wonLine(best);
  });
  // The hint follows the unlock value alone; levels won ahead of it through a video do not make it
  // disappear.
  if (hint_transport) hint_transport->setActive(!allOpen(playerPrefUnlockValue, level_transport.size()));
}

void Menus_Script_Handler::levelselectioninitaliztion_shooting() {
  engine().time().setTimeScale(1.0f);
  levelCheck_shooting();
}

// Same steps as `levelCheck` with the shooting preferences, except that a won level gets the fixed
// text "DONE" instead of a line made from a best value.
void Menus_Script_Handler::levelCheck_shooting() {
  engine::PreferenceStore& prefs = engine().prefs();
  playerPrefUnlockValue_shooting = prefs.getInt(GameConstants::unlockLevelPref_shooting, 1);
  unlockButtons(level_shooting, playerPrefUnlockValue_shooting);
  markWonLevels(level_shooting, [&prefs](int32_t level) -> std::optional<std::string> {
    if (!LevelKeyRules::shootingWon(prefs, level)) return std::nullopt;
    return std::string("DONE");
  });
  if (hint_shooting) hint_shooting->setActive(!allOpen(playerPrefUnlockValue_shooting, level_shooting.size()));
}

void Menus_Script_Handler::launchTransportLevel(int32_t level) {
  loadingScreenObject->setActive(true);
  // The level is stored before the load begins, so it is already in the preferences whenever the
  // new scene looks for it.
  engine().prefs().setInt(GameConstants::currentLevelPref_transport, level);
  async_ = engine().loadSceneAsync(kGameplayScene);
  // Draws the first value at once; otherwise the bar and text would keep their scene contents
  // until the next `update`.
  showLoadProgress();
  // The two flags are set as a pair so that exactly one mode is on;
  // `GunSelectionHandler::SelectVehicle` sets them the other way round.
  GameConstants::isTransportLevel = true;
  GameConstants::isShootingLevel = false;
}

void Menus_Script_Handler::PlayLevel(int32_t levelNumber) {
  AdsUtility::showAd(kLevelStartAdPlacement);
  click();
  launchTransportLevel(levelNumber);
}

// No scene is loaded here. The level number goes into the preferences first, then the gun
// selection opens, and its own start button loads the gameplay scene.
void Menus_Script_Handler::PlayLevel_shooting(int32_t levelNumber_shooting) {
  AdsUtility::showAd(kLevelStartAdPlacement);
  click();
  engine().prefs().setInt(GameConstants::currentLevelPref_shooting, levelNumber_shooting);
  Open_Gunselection();
}

void Menus_Script_Handler::WatchVideoClicked(int32_t levelNumber) {
  click();
  // Only notes what to launch; the level starts when the completion notification arrives. A later
  // press in either mode replaces `pendingLaunch`, so the last press wins.
  levelno = levelNumber;
  pendingLaunch = PendingLaunch::Transport;
  CustomAnalytics::logDesignEvent(std::string(kWatchVideoEvent));
}

void Menus_Script_Handler::WatchVideoClicked_shooting(int32_t levelNumber) {
  click();
  levelno_shooting = levelNumber;
  // Replaces a waiting transport launch, whose level number stays in `levelno` but is no longer
  // acted on.
  pendingLaunch = PendingLaunch::Shooting;
  CustomAnalytics::logDesignEvent(std::string(kWatchVideoEvent));
}

void Menus_Script_Handler::AwardUser() { RewardedVideoComplete(); }

void Menus_Script_Handler::Awarduser_shooting() { RewardedVideoComplete_shooting(); }

void Menus_Script_Handler::RewardedVideoComplete() {
  // Ignores videos that were not started for a transport level. With `Shooting` pending this
  // returns and leaves the value for the other handler.
  if (pendingLaunch != PendingLaunch::Transport) return;
  // Cleared before launching, so one press gives one launch: the shooting handler called for the
  // same video sees `None`, and so does a further video without a new press.
  pendingLaunch = PendingLaunch::None;
  GameConstants::isWatchVideoPlayLevel = true;
  launchTransportLevel(levelno);
}

void Menus_Script_Handler::RewardedVideoComplete_shooting() {
  if (pendingLaunch != PendingLaunch::Shooting) return;
  pendingLaunch = PendingLaunch::None;
  GameConstants::isWatchVideoPlayLevel = true;
  // The rewarded path rejoins the normal one here: the level is stored and the gun selection
  // opened as in `PlayLevel_shooting`, but without asking for the level-start advert.
  engine().prefs().setInt(GameConstants::currentLevelPref_shooting, levelno_shooting);
  Open_Gunselection();
}

}  // namespace convoy
