#pragma once
// Gameplay_Script_Handler: the controller of the gameplay scene. It starts the selected level of
// either mode, owns the HUD panels, the cameras and their listeners, pause and resume, the level-end
// latch and the rewards of a completed level, the mission briefing, and the advert requests of play.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace convoy {

class LevelTimer_System;
class StageFade;
class TimeScript;
class soundManagerGamePlay;

class Gameplay_Script_Handler : public engine::Component {
  CONVOY_COMPONENT(Gameplay_Script_Handler)
  static void describe(engine::TypeBuilder<Gameplay_Script_Handler>& t);

  /// The controller of the running gameplay scene.
  static engine::Ref<Gameplay_Script_Handler> gsh;

  // --- Set in the scene ----------------------------------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> totalLevels_Transport;  ///< Element n: transport level n.
  std::vector<engine::Ref<engine::GameObject>> totalLevels_Shooting;   ///< Element n: shooting level n.
  std::vector<engine::Ref<engine::GameObject>> LevelProps;             ///< Decoration variants of the map.
  engine::Ref<engine::GameObject> objective_dailoug;  ///< Briefing panel.
  engine::Ref<engine::GameObject> pause_dailoug;      ///< Pause panel.
  engine::Ref<engine::GameObject> level_complete;     ///< Level-complete panel.
  engine::Ref<engine::GameObject> level_fail;         ///< Level-fail panel.
  engine::Ref<engine::GameObject> RateUsDialogue;     ///< Rating prompt.
  engine::Ref<engine::GameObject> gp_1, gp_2, gp_3, gp_4;  ///< The HUD control groups.
  engine::Ref<engine::GameObject> map_transport;      ///< The transport map display.
  engine::Ref<engine::Text> TargetsKilled;            ///< HUD kill counter.
  /// The counter's box, shown only where kills count; empty: the counter's own object.
  engine::Ref<engine::GameObject> killsCounter;
  /// The complete panel's experience line, shown only where experience is earned (may be empty).
  engine::Ref<engine::GameObject> completeExperience;
  /// The coins the player holds, on the complete and the fail panel (each may be empty).
  engine::Ref<engine::Text> completeBalance, failBalance;
  /// The cut to black and back that shows a change of vehicle (may be empty).
  engine::Ref<StageFade> stageFade;
  /// The fail panel's line that says why the level ended (may be absent: then no line is shown).
  engine::Ref<engine::Text> failReasonText;
  engine::Ref<engine::GameObject> main_camera, second_camera, third_camera;  ///< View cameras.
  int32_t totalCamerasUsed_MainCameras = 3;           ///< Slots of `audio` (at most kMaxCameraSlots).
  /// Far more view cameras than a level has; scene data asking for more gets this many.
  static constexpr int32_t kMaxCameraSlots = 16;
  engine::Ref<engine::GameObject> camPos;             ///< Follows the vehicle camera's local position.
  engine::Ref<engine::GameObject> Truck;              ///< The player's vehicle body.
  engine::Ref<soundManagerGamePlay> soundManagerGamePlayHandler;
  engine::Ref<engine::AudioSource> HornSound;
  bool skyboxrotation = false;                        ///< The level uses the daylight system.
  engine::Ref<LevelTimer_System> lts;                 ///< The daylight system.
  bool isTesting = false;                             ///< Play the level numbers stored in the scene.
  bool level_complete_test = false;                   ///< Debug: complete the level this frame.
  bool level_fail_test = false;                       ///< Debug: fail the level this frame.

  // --- Written at run time ---------------------------------------------------------------------------
  int32_t selectedLevel_Prefs_transportlevel = 0;
  int32_t selectedLevel_Prefs_shootinglevel = 0;
  std::vector<engine::Ref<engine::AudioListener>> audio;  ///< Listeners of the view cameras.
  engine::Ref<engine::GameObject> Zev_maincamera;         ///< The vehicle camera ("MainCamera").
  bool isCameraGet = false;
  bool level_complete_or_fail_event = false;              ///< Level-end latch.
  bool IS_Paused = false;                                 ///< A shooting level is paused.
  std::string failReason;                                 ///< Why the level failed ("" when not said).
  int32_t briefingsAnswered = 0;                          ///< OKs of the briefing so far.

  // --- Engine hooks -----------------------------------------------------------------------------------
  void awake() override;   ///< Level start.
  void start() override;   ///< Music start.
  void update() override;  ///< Camera anchor, back key, debug triggers.
  void onDisable() override;

  // --- Level start, pause, HUD ---------------------------------------------------------------------------
  void gettingAllCameras_AudioListeners();
  void loadNextLevel(int32_t levelNumber);
  void Zev_CameraGet();
  void pause_game_play();
  void resume_game_play();
  void resume_on_settings();
  void restart_game_play();
  void home();
  void hide_all_game_play_buttons();
  void show_all_game_play_buttons();
  void change_camera_prespective();
  void ResetJeep();
  void HornSoundClicked();
  /// Holds the countdown: the player has no control (a briefing, a scripted stretch, the end).
  void hold_countdown();
  /// A panel (briefing, pause, complete, fail, rating) or an advert card covers the game.
  bool panelUp();

  // --- Level outcome -------------------------------------------------------------------------------------
  void level_complete_dailoug();
  void level_fail_dailoug();
  /// Fails the level as `level_fail_dailoug` does, and the fail panel says why ("Time is up").
  /// Once the level has ended the call changes nothing, the reason included.
  void level_fail_because(const std::string& reason);
  void PlayerDied();
  void AllEnemiesKilled();
  void UpdateTotalKills(int32_t TotalNoEnemies, int32_t RemainingNoEnemies);
  void HelperLevelComplete();
  void next_button_pressed();
  void RateUsClicked();
  void NotNowClicked();
  void dislike();

  // --- Mission briefing ---------------------------------------------------------------------------------
  void display_objective_dailoug();
  void objective_text();
  void display_objective_dailoug_InGame(const std::string& text);
  void objective_text_InGame(const std::string& text);
  void Ok_dailoug_pressed();
  void disable_game_play_buttons_on_start(float disable_time);

  /// The briefing's message text: the first child of the panel's second child.
  engine::Text& briefingText();
  /// The text of "a / b" kills (three of five read "3 / 5").
  static std::string killsText(int32_t total, int32_t remaining);
  /// The objective of a transport or shooting level, or null for a number outside the tables.
  static const char* transportObjective(int32_t level);
  static const char* shootingObjective(int32_t level);

 private:
  engine::Sequence PauseShowAds();
  engine::Sequence ShowAds();
  engine::Sequence hideButtonsAfter(float disableTime);
  /// The countdown on this object.
  TimeScript& countdown();
  void freezeTruck(bool frozen);
  /// Holds the vehicle the player drives still (a vessel moved by its controller too) while a
  /// briefing is up, or lets it go.
  void holdForBriefing(bool held);
  void setListeners(bool enabled);
  void setSubmarineRadar(bool enabled);
  void shootingPause(bool paused);
  /// Rating step of a completion; true when the prompt is shown.
  bool ratingPromptShown();
  /// The coin balance on the end panels, after the award.
  void showBalance(int32_t coins);
  /// The same with the coins of the record held now (a failed level awards nothing).
  void showHeldCoins();

  bool pauseAdvertDue_ = false;  // paused, and not left yet: the pause's advert may come
  bool nextTaken_ = false;  // NEXT has moved the selection on: a second press while the next scene loads does not
};

}  // namespace convoy
