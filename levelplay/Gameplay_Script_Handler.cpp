/*
 * Runs a level of either game mode from its start to its outcome. On waking it reads the selected
 * level number from the preferences and activates that level's object; a briefing then stops the
 * clock and holds the vehicles until its OK releases them. Pausing slows time almost to a halt and
 * freezes the player's side, and the resume methods undo that piece by piece. Completion and
 * failure share one latch, level_complete_or_fail_event, so the first outcome stands and later
 * ones are ignored. The mode flags and level numbers choose the branch nearly everywhere, and
 * panels, sounds, adverts and saved progress are driven from here.
 */
#include "levelplay/Gameplay_Script_Handler.h"

#include <algorithm>

#include "hud/RadarSystem.h"
#include "hud/StageFade.h"
#include "levelplay/LevelTimer_System.h"
#include "levelplay/TimeScript.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/LocalAdvertCard.h"
#include "platform/services/Services.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/FpsPlayer.h"
#include "platform/physics/Rigidbody.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/GameSettings.h"
#include "services/soundManagerGamePlay.h"
#include "shooting/LevelsArchitecture_shooting.h"
#include "state/CompletionLedger.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/LevelKeyRules.h"
#include "state/SaveLoadManager.h"
#include "transport/LevelsArchitecture.h"
#include "transport/TrafficGiveWay.h"
#include "vehicles/SubmarineController.h"

namespace convoy {

// Refers to the handler whose awake ran last, so a scene load replaces it with the new scene's
// handler.
engine::Ref<Gameplay_Script_Handler> Gameplay_Script_Handler::gsh;

namespace {
// Nearly zero but not zero: scaled time must still creep forward, or the wait in PauseShowAds
// would not end while the game is paused.
constexpr float kPausedTimeScale = 1e-5f;
}

// Publishes fields and operations under their names. Ok_dailoug_pressed asks for Zev_CameraGet by
// that string, so a rename has to be made in both places. The private flags for the pause advert
// and the NEXT click are left out, being state of a single run.
void Gameplay_Script_Handler::describe(engine::TypeBuilder<Gameplay_Script_Handler>& t) {
  using G = Gameplay_Script_Handler;
  t.field("totalLevels_Transport", &G::totalLevels_Transport).field("totalLevels_Shooting", &G::totalLevels_Shooting);
  t.field("LevelProps", &G::LevelProps).field("objective_dailoug", &G::objective_dailoug);
  t.field("pause_dailoug", &G::pause_dailoug).field("level_complete", &G::level_complete);
  t.field("level_fail", &G::level_fail).field("RateUsDialogue", &G::RateUsDialogue);
  t.field("gp_1", &G::gp_1).field("gp_2", &G::gp_2).field("gp_3", &G::gp_3).field("gp_4", &G::gp_4);
  t.field("map_transport", &G::map_transport).field("TargetsKilled", &G::TargetsKilled);
  t.field("killsCounter", &G::killsCounter).field("completeExperience", &G::completeExperience);
  t.field("completeBalance", &G::completeBalance).field("failBalance", &G::failBalance);
  t.field("stageFade", &G::stageFade);
  t.field("failReasonText", &G::failReasonText).field("failReason", &G::failReason);
  t.field("main_camera", &G::main_camera).field("second_camera", &G::second_camera);
  t.field("third_camera", &G::third_camera);
  t.field("totalCamerasUsed_MainCameras", &G::totalCamerasUsed_MainCameras).field("camPos", &G::camPos);
  t.field("Truck", &G::Truck).field("soundManagerGamePlayHandler", &G::soundManagerGamePlayHandler);
  t.field("HornSound", &G::HornSound).field("skyboxrotation", &G::skyboxrotation).field("lts", &G::lts);
  t.field("isTesting", &G::isTesting).field("level_complete_test", &G::level_complete_test);
  t.field("level_fail_test", &G::level_fail_test);
  t.field("selectedLevel_Prefs_transportlevel", &G::selectedLevel_Prefs_transportlevel);
  t.field("selectedLevel_Prefs_shootinglevel", &G::selectedLevel_Prefs_shootinglevel);
  t.field("audio", &G::audio).field("Zev_maincamera", &G::Zev_maincamera).field("isCameraGet", &G::isCameraGet);
  t.field("level_complete_or_fail_event", &G::level_complete_or_fail_event).field("IS_Paused", &G::IS_Paused);
  t.field("briefingsAnswered", &G::briefingsAnswered);
  t.op("Zev_CameraGet", &G::Zev_CameraGet).op("pause_game_play", &G::pause_game_play);
  t.op("resume_game_play", &G::resume_game_play).op("resume_on_settings", &G::resume_on_settings);
  t.op("restart_game_play", &G::restart_game_play).op("home", &G::home);
  t.op("hide_all_game_play_buttons", &G::hide_all_game_play_buttons);
  t.op("show_all_game_play_buttons", &G::show_all_game_play_buttons);
  t.op("change_camera_prespective", &G::change_camera_prespective).op("ResetJeep", &G::ResetJeep);
  t.op("HornSoundClicked", &G::HornSoundClicked).op("loadNextLevel", &G::loadNextLevel);
  t.op("hold_countdown", &G::hold_countdown);
  t.op("level_complete_dailoug", &G::level_complete_dailoug).op("level_fail_dailoug", &G::level_fail_dailoug);
  t.op("level_fail_because", &G::level_fail_because);
  t.op("PlayerDied", &G::PlayerDied).op("AllEnemiesKilled", &G::AllEnemiesKilled);
  t.op("HelperLevelComplete", &G::HelperLevelComplete).op("next_button_pressed", &G::next_button_pressed);
  t.op("RateUsClicked", &G::RateUsClicked).op("NotNowClicked", &G::NotNowClicked).op("dislike", &G::dislike);
  t.op("display_objective_dailoug", &G::display_objective_dailoug).op("objective_text", &G::objective_text);
  t.op("display_objective_dailoug_InGame", &G::display_objective_dailoug_InGame);
  t.op("objective_text_InGame", &G::objective_text_InGame).op("Ok_dailoug_pressed", &G::Ok_dailoug_pressed);
  t.op("disable_game_play_buttons_on_start", &G::disable_game_play_buttons_on_start);
}

// --- Level start ----------------------------------------------------------------------------------

void Gameplay_Script_Handler::awake() {
  // Set before loadNextLevel activates anything, so that code woken by the level can already reach
  // the handler.
  gsh = this;
  engine::PreferenceStore& prefs = engine().prefs();
  if (GameConstants::isTransportLevel) {
    // While testing, the number already in the field is kept. Otherwise the saved choice counts,
    // and a player with nothing saved starts at level 1.
    if (!isTesting) selectedLevel_Prefs_transportlevel = prefs.getInt(GameConstants::currentLevelPref_transport, 1);
    if (!LevelProps.empty()) {
      // Draws one index and activates only the prop set at that index, so the surroundings vary
      // from one start to the next. An empty list is skipped above because there would be nothing
      // to draw from.
      int32_t r = engine().random().range(0, static_cast<int32_t>(LevelProps.size()));
      for (std::size_t i = 0; i < LevelProps.size(); ++i) LevelProps[i]->setActive(static_cast<int32_t>(i) == r);
    }
    // A pause leaves the engine's clock almost standing, so every level start puts it back to
    // normal speed.
    engine().time().setTimeScale(1.0f);
    gettingAllCameras_AudioListeners();
    // A number above 11 activates no level here, even if the list has an entry for it.
    if (selectedLevel_Prefs_transportlevel <= 11) loadNextLevel(selectedLevel_Prefs_transportlevel);
    CustomAnalytics::logDesignEvent("User_Started_TransportMode" + std::to_string(selectedLevel_Prefs_transportlevel));
  }
  if (GameConstants::isShootingLevel) {
    if (!isTesting) selectedLevel_Prefs_shootinglevel = prefs.getInt(GameConstants::currentLevelPref_shooting, 1);
    engine().time().setTimeScale(1.0f);
    if (selectedLevel_Prefs_shootinglevel <= 7) loadNextLevel(selectedLevel_Prefs_shootinglevel);
    CustomAnalytics::logDesignEvent("User_Started_ShootingMode" + std::to_string(selectedLevel_Prefs_shootinglevel));
  }
}

void Gameplay_Script_Handler::start() { soundManagerGamePlayHandler->playGp(true); }

// Gives each camera a fixed slot: main 0, second 1, third 2. The slot count must cover every
// camera that is set, because at() throws beyond it: with a count of 2, a set third_camera fails
// at slot 2.
void Gameplay_Script_Handler::gettingAllCameras_AudioListeners() {
  // The clamp comes before the cast because a negative count turned into an unsigned size would
  // ask for an enormous list.
  audio.assign(static_cast<std::size_t>(std::clamp(totalCamerasUsed_MainCameras, 0, kMaxCameraSlots)), {});
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i].setFieldName("audio[" + std::to_string(i) + "]");
  // A camera without a listener gives null, which setListeners later passes over.
  auto listenerOf = [](engine::GameObject* camera) {
    return camera ? camera->getComponent<engine::AudioListener>() : nullptr;
  };
  if (main_camera) audio.at(0) = listenerOf(main_camera.get());
  if (second_camera) audio.at(1) = listenerOf(second_camera.get());
  if (third_camera) audio.at(2) = listenerOf(third_camera.get());
}

// The level number is used directly as the index, so level 1 is element 1 and not element 0. A
// number outside the list is ignored without an error, and a level that is already active is not
// switched off.
void Gameplay_Script_Handler::loadNextLevel(int32_t levelNumber) {
  if (GameConstants::isTransportLevel && levelNumber >= 0 &&
      levelNumber < static_cast<int32_t>(totalLevels_Transport.size())) {
    totalLevels_Transport[static_cast<std::size_t>(levelNumber)]->setActive(true);
  }
  if (GameConstants::isShootingLevel && levelNumber >= 0 &&
      levelNumber < static_cast<int32_t>(totalLevels_Shooting.size())) {
    totalLevels_Shooting[static_cast<std::size_t>(levelNumber)]->setActive(true);
  }
}

void Gameplay_Script_Handler::update() {
  // While the link is on, camPos copies the camera's position each frame. Pausing turns the link
  // off, so camPos keeps the last position from before the pause for resume_game_play to put back.
  if (GameConstants::isTransportLevel && isCameraGet) {
    camPos->transform().setLocalPosition(Zev_maincamera->transform().localPosition());
  }
  if (engine().input().backKeyDown()) pause_game_play();
  // A level the player turns away from waits for them (the desktop's pause-in-background setting).
  if (engine().input().focusLostDown() && !pause_dailoug->activeSelf() && !level_complete_or_fail_event) {
    pause_game_play();
  }
  // Test switches that can be set from outside. Each is cleared before it acts, so setting it once
  // asks for one outcome.
  if (level_complete_test) {
    level_complete_test = false;
    level_complete_dailoug();
  }
  if (level_fail_test) {
    level_fail_test = false;
    level_fail_dailoug();
  }
}

void Gameplay_Script_Handler::onDisable() { AdsUtility::showBanner(0); }

// Called one second after the briefing's OK. The link to camPos is switched on only when a tagged
// camera is found, so update never copies from a camera this method failed to find.
void Gameplay_Script_Handler::Zev_CameraGet() {
  if (engine::GameObject* camera = engine().findWithTag("MainCamera")) {
    isCameraGet = true;
    Zev_maincamera = camera;
  }
}

// --- Pause and resume -----------------------------------------------------------------------------

void Gameplay_Script_Handler::freezeTruck(bool frozen) {
  engine::Rigidbody* body = Truck->getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("Truck (no physics body)");
  // A kinematic body is not moved by forces, so neither the engine nor gravity shifts the vehicle
  // while it is held.
  body->isKinematic = frozen;
}

// The two directions differ: holding freezes Truck and the vessels, but releasing lets go of the
// vessels alone. Whoever releases must also call freezeTruck(false), as Ok_dailoug_pressed does.
// Outside transport levels it does nothing.
void Gameplay_Script_Handler::holdForBriefing(bool held) {
  if (!GameConstants::isTransportLevel) return;
  if (held && Truck) freezeTruck(true);
  // A stage briefing can come up just before the vessel it speaks of takes over: every vessel waits.
  for (SubmarineController* vessel : engine().findObjectsOfType<SubmarineController>(true)) vessel->held = held;
}

void Gameplay_Script_Handler::setListeners(bool enabled) {
  for (auto& listener : audio) {
    // Slots of cameras that are missing or have no listener are empty and are skipped.
    if (engine::AudioListener* l = listener.get()) l->setEnabled(enabled);
  }
}

void Gameplay_Script_Handler::setSubmarineRadar(bool enabled) {
  // A level 4 without content (no set-up) or without a submarine has no radar to switch; the
  // pause, resume and fail must still do everything else.
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  if (!setup || !setup->submarine) return;
  RadarSystem* radar = setup->submarine->getComponent<RadarSystem>();
  // A missing set-up or submarine is accepted above, but a submarine without its radar counts as a
  // wiring mistake in the scene and is reported.
  if (!radar) throw engine::MissingReference("submarine (no RadarSystem)");
  radar->setEnabled(enabled);
}

// Takes the player and the enemies out of a shooting level and brings them back; pausing and both
// ways of resuming go through it. The objects come from the selected level's own set-up, so the
// level number must have an entry in the list.
void Gameplay_Script_Handler::shootingPause(bool paused) {
  auto& levels = totalLevels_Shooting;
  // A negative number becomes a huge unsigned index here, so the single comparison below catches
  // both ends of the range.
  auto index = static_cast<std::size_t>(selectedLevel_Prefs_shootinglevel);
  if (index >= levels.size()) throw engine::MissingReference("totalLevels_Shooting[" + std::to_string(index) + "]");
  LevelsArchitecture_shooting* s = levels[index]->getComponent<LevelsArchitecture_shooting>();
  if (!s) throw engine::MissingReference("totalLevels_Shooting (no LevelsArchitecture_shooting)");
  // Written only after the lookups have succeeded. resume_on_settings reads it to tell whether
  // there is a shooting pause to undo.
  IS_Paused = paused;
  s->Fps_Player_new->setActive(!paused);
  if (auto* player = s->Fps_Player_new->getComponent<engine::FpsPlayer>()) player->paused = paused;
  std::vector<engine::EnemyAgent*> agents;
  // Only agents below the level's Enemies object are found, so an enemy placed elsewhere would not
  // be stopped by a pause.
  s->Enemies->getComponentsInChildren<engine::EnemyAgent>(agents);
  for (engine::EnemyAgent* agent : agents) {
    if (paused) {
      agent->huntPlayer = false;
      agent->setEnabled(false);
    } else {
      agent->setEnabled(true);
      agent->spawned = true;
      agent->huntPlayer = true;
    }
  }
}

// Freezes the mode being played, shows the panel and then slows the clock. What is switched off
// here has to be switched on again by both resume_game_play and resume_on_settings, so a new step
// belongs in all three.
void Gameplay_Script_Handler::pause_game_play() {
  soundManagerGamePlayHandler->playButtonClickedSound();
  if (GameConstants::isTransportLevel) {
    isCameraGet = false;
    freezeTruck(true);
    soundManagerGamePlayHandler->playGp(false);
    setListeners(false);
    // Level 4 is the one transport level whose submarine radar this class switches.
    if (selectedLevel_Prefs_transportlevel == 4) setSubmarineRadar(false);
  }
  if (GameConstants::isShootingLevel) shootingPause(true);
  pause_dailoug->setActive(true);
  // Raised before the sequence starts and lowered by every way out of the pause; PauseShowAds
  // looks at it only after its wait.
  pauseAdvertDue_ = true;
  startSequence(PauseShowAds());
  engine().time().setTimeScale(kPausedTimeScale);
}

engine::Sequence Gameplay_Script_Handler::PauseShowAds() {
  // The wait is counted in scaled time: 0.00001 s at a time scale of 0.00001 lasts about 1 real
  // second. Changing either number alone moves the advert; at ten times this time scale it would
  // come after a tenth of a second.
  co_await engine::wait(1e-5);
  // The pause's advert comes a second into the pause. A player who leaves the pause before that
  // (RESUME, HOME, RESTART, the settings' RESUME) gets none: it came up over the level they had
  // just gone back to, or over the way home, as if their click had asked for it.
  if (pauseAdvertDue_) AdsUtility::showAd(3);
}

void Gameplay_Script_Handler::resume_game_play() {
  pauseAdvertDue_ = false;
  if (GameConstants::isTransportLevel) {
    // The camera is known only once Zev_CameraGet has found it. A pause before that leaves nothing
    // to restore, and the link stays off.
    if (Zev_maincamera) {
      isCameraGet = true;
      // camPos still holds the position copied in the last frame before the pause, because update
      // stopped copying when the pause cleared isCameraGet.
      engine::Vector3 p = camPos->transform().localPosition();
      p.y += 70.0f * engine().time().deltaTime();
      Zev_maincamera->transform().setLocalPosition(p);
    }
    freezeTruck(false);
    AdsUtility::hideBigBanner();
    setListeners(true);
    soundManagerGamePlayHandler->playGp(true);
    int32_t level = selectedLevel_Prefs_transportlevel;
    if (level == 1 || level == 8 || level == 12 || level == 14) gp_4->setActive(false);
    if (level == 4) setSubmarineRadar(true);
  }
  if (GameConstants::isShootingLevel) shootingPause(false);
  soundManagerGamePlayHandler->playButtonClickedSound();
  engine().time().setTimeScale(1.0f);
  pause_dailoug->setActive(false);
}

// The settings view's way out of a pause. It releases the same sounds, radar, vehicle and clock as
// the pause panel's resume, but does not touch the camera link.
void Gameplay_Script_Handler::resume_on_settings() {
  pauseAdvertDue_ = false;
  soundManagerGamePlayHandler->playButtonClickedSound();
  setListeners(true);
  soundManagerGamePlayHandler->playGp(true);
  engine().time().setTimeScale(1.0f);
  pause_dailoug->setActive(false);
  // Only the transport level number is tested here, not the mode; setSubmarineRadar returns at
  // once when there is no set-up with a submarine.
  if (selectedLevel_Prefs_transportlevel == 4) setSubmarineRadar(true);
  if (GameConstants::isTransportLevel) freezeTruck(false);
  // The settings view's RESUME of a shooting level brings the player and the enemies back as the
  // pause panel's own does: without it the level ran on with no player, the overview camera
  // showing and the keys dead, while the enemies kept firing.
  if (GameConstants::isShootingLevel && IS_Paused) shootingPause(false);
  AdsUtility::hideBigBanner();
}

void Gameplay_Script_Handler::restart_game_play() {
  pauseAdvertDue_ = false;
  AdsUtility::hideBigBanner();
  soundManagerGamePlayHandler->playButtonClickedSound();
  engine().time().setTimeScale(1.0f);
  // The selection in the preferences is left alone, so the handler of the reloaded scene reads the
  // same number in awake and starts the same level.
  engine().loadScene(engine().activeSceneName());
}

void Gameplay_Script_Handler::home() {
  pauseAdvertDue_ = false;
  AdsUtility::hideBigBanner();
  soundManagerGamePlayHandler->playButtonClickedSound();
  engine().time().setTimeScale(1.0f);
  CustomAnalytics::logDesignEvent("Back_to_MainManu");
  // Home leads back into the mode being played: from a shooting level to the shooting missions,
  // from a transport level to the main menu, whatever an earlier shooting level left set.
  GameConstants::isfromshootingmode = GameConstants::isShootingLevel;
  // Index 1 is the menu scene, the same one next_button_pressed goes to when no further level
  // follows.
  engine().loadSceneAsync(1);
}

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
  gp_1->setActive(false);
  gp_2->setActive(false);
  gp_3->setActive(false);
  gp_4->setActive(false);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
  gp_1->setActive(true);
  gp_2->setActive(true);
  gp_3->setActive(true);
  gp_4->setActive(true);
}

void Gameplay_Script_Handler::change_camera_prespective() {
  soundManagerGamePlayHandler->playButtonClickedSound();
  auto on = [](const engine::Ref<engine::GameObject>& c) { return c && c->activeSelf(); };
  auto set = [](engine::Ref<engine::GameObject>& c, bool active) {
    if (c) c->setActive(active);
  };
  // One click moves one step: main to second, second to third, third back to main. The first
  // active camera in that order decides, and if none is active nothing changes.
  if (on(main_camera)) {
    set(main_camera, false);
    set(second_camera, true);
    set(third_camera, false);
  } else if (on(second_camera)) {
    set(main_camera, false);
    set(second_camera, false);
    set(third_camera, true);
  } else if (on(third_camera)) {
    set(main_camera, true);
    set(second_camera, false);
    set(third_camera, false);
  }
}

void Gameplay_Script_Handler::ResetJeep() {
  // On foot there is no vehicle to reset, and R is the reload key there.
  if (!GameConstants::isTransportLevel) return;
  soundManagerGamePlayHandler->playButtonClickedSound();
  auto index = static_cast<std::size_t>(selectedLevel_Prefs_transportlevel);
  // loadNextLevel ignores a number outside the list, but here a level is already being played and
  // must have its set-up, so a missing entry is an error. Negative numbers fail this test too,
  // since the cast makes them huge.
  if (index >= totalLevels_Transport.size()) {
    throw engine::MissingReference("totalLevels_Transport[" + std::to_string(index) + "]");
  }
  LevelsArchitecture* setup = totalLevels_Transport[index]->getComponent<LevelsArchitecture>();
  if (!setup) throw engine::MissingReference("totalLevels_Transport (no LevelsArchitecture)");
  setup->ResetVehicle();
}

void Gameplay_Script_Handler::HornSoundClicked() {
  HornSound->play();
  // The traffic vehicle in front, if any, makes way.
  if (engine::GameObject* vehicle = engine().findWithTag("Player")) {
    // Position and heading come from the object tagged Player, not from Truck, so the horn works
    // from whichever vehicle carries the tag at that moment.
    honkAtTraffic(engine(), vehicle->transform().position(), vehicle->transform().forward());
  }
}

// Stops the clock and may be called repeatedly. It accepts a scene without a TimeScript, whereas
// countdown() throws, so use it where the clock is optional.
void Gameplay_Script_Handler::hold_countdown() {
  // A scene without a clock has nothing to hold; what holds it must still do the rest.
  if (TimeScript* timer = gameObject().getComponent<TimeScript>()) timer->Stop = true;
}

// Tells whether anything covers the game: one of the five panels or an advert card. Panels that
// are not set count as closed.
bool Gameplay_Script_Handler::panelUp() {
  for (engine::Ref<engine::GameObject>* panel : {&objective_dailoug, &pause_dailoug, &level_complete, &level_fail,
                                                 &RateUsDialogue}) {
    // Asks for activity in the hierarchy, so a panel that is switched on below a hidden parent
    // does not count as up.
    if (*panel && (*panel)->activeInHierarchy()) return true;
  }
  for (engine::LocalAdvertCard* card : engine().liveComponents<engine::LocalAdvertCard>()) {
    if (card->showing() != engine::LocalAdvertCard::Showing::Nothing) return true;
  }
  return false;
}

// --- Level outcome --------------------------------------------------------------------------------

bool Gameplay_Script_Handler::ratingPromptShown() {
  // The count is kept in the preferences, so this belongs to a completion and should run once for
  // each. When it returns true, the caller must not open the completion panel: RateUsClicked or
  // NotNowClicked does that after the answer.
  if (!LevelKeyRules::countRatingPrompt(engine().prefs())) return false;
  RateUsDialogue->setActive(true);
  return true;
}

void Gameplay_Script_Handler::level_complete_dailoug() {
  // The first outcome wins. Without this check a second report of the same win would record it and
  // pay for it again.
  if (level_complete_or_fail_event) return;
  // Whatever the panels and prompts do next, the level's time is over.
  hold_countdown();
  engine::PreferenceStore& prefs = engine().prefs();
  if (GameConstants::isTransportLevel) {
    isCameraGet = false;
    level_complete_or_fail_event = true;
    // Experience, unlock and coins together, before the rating prompt can hold anything up.
    CompletionLedger::complete(prefs, CompletionLedger::Mode::Transport);
    // The timer's value is read after hold_countdown has stopped the clock, so the recorded time
    // is that of the finish. In a transport level the clock is required: countdown() throws
    // without it.
    LevelKeyRules::recordTransportWin(prefs, selectedLevel_Prefs_transportlevel, countdown().TimerVal);
    CustomAnalytics::logDesignEvent("User_Completed_TransportLevel" + std::to_string(selectedLevel_Prefs_transportlevel));
    soundManagerGamePlayHandler->playGp(false);
    if (selectedLevel_Prefs_transportlevel == 4) setSubmarineRadar(false);
    if (!ratingPromptShown()) {
      HelperLevelComplete();
      freezeTruck(true);
    }
  }
  if (GameConstants::isShootingLevel) {
    level_complete_or_fail_event = true;
    CustomAnalytics::logDesignEvent("User_Completed_ShootingMode" + std::to_string(selectedLevel_Prefs_shootinglevel));
    CompletionLedger::complete(prefs, CompletionLedger::Mode::Shooting);
    // No time is passed, unlike in transport: the briefing's OK stops and hides the clock in
    // shooting levels.
    LevelKeyRules::recordShootingWin(prefs, selectedLevel_Prefs_shootinglevel);
    soundManagerGamePlayHandler->playGp(false);
    if (!ratingPromptShown()) HelperLevelComplete();
  }
}

// Opens the completion panel, either straight from the completion or after an answer at the rating
// prompt. It saves nothing, so a delay at the prompt costs the player no progress.
void Gameplay_Script_Handler::HelperLevelComplete() {
  engine().device().vibrate();
  soundManagerGamePlayHandler->playLevelComplete();
  // The coins were saved at the completion itself (CompletionLedger), whatever the player
  // answers at the rating prompt that may come first.
  // Experience is earned in transport levels only: the panel promises only what was earned.
  if (completeExperience) completeExperience->setActive(GameConstants::isTransportLevel);
  // The completion has just saved a new balance, so the number comes from a reload. A failure pays
  // nothing and shows the held data instead.
  showBalance(DataHandler::ReloadData().coins);
  level_complete->setActive(true);
  startSequence(ShowAds());
}

// Shared by completion and failure: the panel stands alone for two seconds before the advert
// comes.
engine::Sequence Gameplay_Script_Handler::ShowAds() {
  co_await engine::wait(2.0);
  AdsUtility::showAd(2);
}

void Gameplay_Script_Handler::level_fail_because(const std::string& reason) {
  // Checked here as well as in level_fail_dailoug, so that a late cause cannot overwrite the
  // reason of an outcome already settled.
  if (level_complete_or_fail_event) return;
  failReason = reason;
  level_fail_dailoug();
}

// Ends the level as failed. Callers with a cause use level_fail_because, which fills failReason
// first; a direct call in a transport level leaves the reason empty, and the log then says that
// none was given.
void Gameplay_Script_Handler::level_fail_dailoug() {
  if (level_complete_or_fail_event) return;
  // On foot the only way to fail is to be killed: the combat package calls this without a reason.
  if (failReason.empty() && GameConstants::isShootingLevel) failReason = "You were killed";
  hold_countdown();
  engine::Log::info("level failed: " + (failReason.empty() ? std::string("no reason given") : failReason));
  if (failReasonText) failReasonText->text = failReason;
  if (GameConstants::isTransportLevel) {
    // Set before the panel, the advert and the sounds, so a further report arriving from any of
    // them finds the level already decided.
    level_complete_or_fail_event = true;
    isCameraGet = false;
    soundManagerGamePlayHandler->playGp(false);
    soundManagerGamePlayHandler->playLevelFail();
    showHeldCoins();
    level_fail->setActive(true);
    CustomAnalytics::logDesignEvent("User_Failed_TransportLevel" + std::to_string(selectedLevel_Prefs_transportlevel));
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    engine().device().vibrate();
    freezeTruck(true);
    startSequence(ShowAds());
    if (selectedLevel_Prefs_transportlevel == 4) setSubmarineRadar(false);
  }
  if (GameConstants::isShootingLevel) {
    level_complete_or_fail_event = true;
    soundManagerGamePlayHandler->playGp(false);
    soundManagerGamePlayHandler->playLevelFail();
    showHeldCoins();
    level_fail->setActive(true);
    CustomAnalytics::logDesignEvent("User_Failed_ShootingLevel" + std::to_string(selectedLevel_Prefs_shootinglevel));
    engine().device().vibrate();
    startSequence(ShowAds());
  }
}

// Writes the same line to both outcome panels, since only one of them will be shown. Either text
// may be missing from a scene.
void Gameplay_Script_Handler::showBalance(int32_t coins) {
  std::string line = "You have " + std::to_string(coins) + " coins";
  if (completeBalance) completeBalance->text = line;
  if (failBalance) failBalance->text = line;
}

void Gameplay_Script_Handler::showHeldCoins() {
  // Without a data holder the panels keep whatever text they already have.
  if (DataHandler* holder = DataHandler::Instance()) showBalance(holder->Data.coins);
}

void Gameplay_Script_Handler::PlayerDied() { level_fail_because("You were killed"); }

// If the player and the last enemy fall together, whichever report arrives first settles the
// level; the latch drops the other.
void Gameplay_Script_Handler::AllEnemiesKilled() { level_complete_dailoug(); }

std::string Gameplay_Script_Handler::killsText(int32_t total, int32_t remaining) {
  // Shows kills out of the total: 5 enemies with 2 remaining give "3 / 5". The subtraction is done
  // in 64 bits so that extreme values cannot overflow.
  return std::to_string(static_cast<int64_t>(total) - remaining) + " / " + std::to_string(total);
}

void Gameplay_Script_Handler::UpdateTotalKills(int32_t TotalNoEnemies, int32_t RemainingNoEnemies) {
  // This text must be set, whereas killsCounter is optional: without it, the text's own object is
  // shown or hidden instead.
  TargetsKilled->text = killsText(TotalNoEnemies, RemainingNoEnemies);
  // A level without enemies has nothing to count: "0 / 0" would only ask what is to be killed.
  engine::GameObject& counter = killsCounter ? *killsCounter : TargetsKilled->gameObject();
  counter.setActive(TotalNoEnemies > 0);
}

void Gameplay_Script_Handler::next_button_pressed() {
  // The next level loads in the background: a second click on NEXT meanwhile (a double-click)
  // would move the selection on once more and skip a level.
  if (nextTaken_) return;
  nextTaken_ = true;
  AdsUtility::hideBigBanner();
  // A level played this way leads home without moving the selection on. The branch comes before
  // the click sound because home() plays that itself.
  if (GameConstants::isWatchVideoPlayLevel) {
    home();
    return;
  }
  soundManagerGamePlayHandler->playButtonClickedSound();
  engine::PreferenceStore& prefs = engine().prefs();
  // After the last transport level there is no next one to play: back to the menu. A shooting
  // level always goes back to the menu, which opens the shooting level selection when it goes on.
  if (GameConstants::isTransportLevel) {
    // The rules move the selection on in the preferences and report whether a further level
    // exists. The scene name is the same for each level, because awake picks the level from the
    // saved number.
    if (LevelKeyRules::nextTransportLevel(prefs)) {
      engine().loadSceneAsync("Level1");
    } else {
      engine().loadScene(1);
    }
  }
  if (GameConstants::isShootingLevel) {
    LevelKeyRules::nextShootingLevel(prefs);
    engine().loadScene(1);
  }
}

void Gameplay_Script_Handler::RateUsClicked() {
  soundManagerGamePlayHandler->playButtonClickedSound();
  RateUsDialogue->setActive(false);
  engine::openUrl(settings::kStorePageLink);
  // The completion panel was held back for the prompt, so both answers have to open it; otherwise
  // the player would be left with no way onward.
  HelperLevelComplete();
}

void Gameplay_Script_Handler::NotNowClicked() {
  soundManagerGamePlayHandler->playButtonClickedSound();
  RateUsDialogue->setActive(false);
  HelperLevelComplete();
}

void Gameplay_Script_Handler::dislike() { soundManagerGamePlayHandler->playButtonClickedSound(); }

// --- Mission briefing -----------------------------------------------------------------------------

const char* Gameplay_Script_Handler::transportObjective(int32_t level) {
  // Some levels share a text. A level with none, such as 11, gives nullptr, and objective_text
  // then leaves the panel's existing message in place.
  switch (level) {
    case 1:
    case 7: return "Let\u2019s Drive Army Bus and take Prisoners to final destination!";
    case 2:
    case 8: return "Time to load Korvan army Jeep to helicopter!";
    case 3: return "Roads are blocked due to landsliding.Transport these vehicles by Helicopter.";
    case 4: return "Road is blocked due to Accident, Take these Prisoners in the Speed Boat";
    case 5: return "Take these High Profile Criminals to the central Jail ";
    case 6:
    case 10: return "Time to fulfil your Korvan Army Tank transportation mission!";
    case 9: return "Roads are blocked due to landsliding.Transport these vehicles by Helicopter";
    default: return nullptr;
  }
}

const char* Gameplay_Script_Handler::shootingObjective(int32_t level) {
  switch (level) {
    case 1: return "A Prisoner is roaming around on the base in search of something, take him out quick";
    case 2: return "  Prisoners are shooting on the base, Kill Them";
    case 3: return " Prisoners have taken an army person hostage. Kill Them.";
    case 4: return " Prisoners coming in 2 waves , shooting at you.. KIll them all";
    case 5: return "Take Sniper Rifle and takeout 2 prisoners trying to plant bombs ";
    case 6: return "Take Sniper Rifle and takeout a prisonera trying to plant bombs on Tank";
    default: return nullptr;
  }
}

TimeScript& Gameplay_Script_Handler::countdown() {
  TimeScript* timer = gameObject().getComponent<TimeScript>();
  if (!timer) throw engine::MissingReference("TimeScript on " + gameObject().path());
  return *timer;
}

engine::Text& Gameplay_Script_Handler::briefingText() {
  // The message is found by position: the first child of the panel's second child. Reordering the
  // panel's children in the scene breaks this lookup.
  engine::Text* text = objective_dailoug->child(1).child(0).getComponent<engine::Text>();
  if (!text) throw engine::MissingReference("objective_dailoug message (no Text at child 1, child 0)");
  return *text;
}

// Opens the briefing at the start of a level, with a text chosen by mode and level number.
// Ok_dailoug_pressed is its counterpart and undoes both the stopped clock and the hold.
void Gameplay_Script_Handler::display_objective_dailoug() {
  // The player reads with the vehicle in hand but not driving: the clock waits for the OK.
  hold_countdown();
  holdForBriefing(true);
  objective_dailoug->setActive(true);
  objective_text();
}

void Gameplay_Script_Handler::objective_text() {
  if (GameConstants::isTransportLevel) {
    if (const char* t = transportObjective(selectedLevel_Prefs_transportlevel)) briefingText().text = t;
  }
  if (GameConstants::isShootingLevel) {
    if (const char* t = shootingObjective(selectedLevel_Prefs_shootinglevel)) briefingText().text = t;
  }
}

void Gameplay_Script_Handler::display_objective_dailoug_InGame(const std::string& text) {
  // Throws in a scene without a clock before anything is frozen or shown, so a failure here does
  // not leave the vehicles held behind a missing panel.
  countdown().Stop = true;
  holdForBriefing(true);
  objective_dailoug->setActive(true);
  objective_text_InGame(text);
}

void Gameplay_Script_Handler::objective_text_InGame(const std::string& text) { briefingText().text = text; }

// Closes either kind of briefing and starts play. The clock must exist in both modes, and lts is
// needed only when skyboxrotation is on.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
  soundManagerGamePlayHandler->playButtonClickedSound();
  objective_dailoug->setActive(false);
  ++briefingsAnswered;
  if (skyboxrotation) lts->callDay_lightSystem();
  TimeScript* timer = &countdown();
  // An OK on a briefing left over a finished level does not start the clock again.
  timer->Stop = level_complete_or_fail_event;
  if (GameConstants::isTransportLevel) {
    disable_game_play_buttons_on_start(2.0f);
    holdForBriefing(false);
    // Needed in addition to the line above, because holdForBriefing(false) releases the vessels
    // but not Truck.
    freezeTruck(false);
    // The camera link starts a second after play does, and only then does update begin copying the
    // position.
    invoke("Zev_CameraGet", 1.0f);
  }
  if (GameConstants::isShootingLevel) {
    // Shooting levels are not timed: this overrides the value set above for both modes, and the
    // clock's display is hidden with it.
    timer->Stop = true;
    timer->Time_clock->setActive(false);
    LevelsArchitecture_shooting& s = LevelsArchitecture_shooting::instance.require();
    s.Enemies_initialisation();
    s.cutscenecalled();
  }
}

void Gameplay_Script_Handler::disable_game_play_buttons_on_start(float disable_time) {
  startSequence(hideButtonsAfter(disable_time));
}

// The change comes after the wait, not during it: with the 2 seconds passed at the OK, gp_4 stays
// usable for that time and is then switched off on the listed levels. The other buttons are not
// touched.
engine::Sequence Gameplay_Script_Handler::hideButtonsAfter(float disableTime) {
  co_await engine::wait(disableTime);
  int32_t level = selectedLevel_Prefs_transportlevel;
  if (level == 1 || level == 8 || level == 11 || level == 14) gp_4->setActive(false);
}

}  // namespace convoy
