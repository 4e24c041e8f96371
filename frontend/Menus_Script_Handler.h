#pragma once
// Menus_Script_Handler: the controller of the menu scene. It switches the menu screens (main menu,
// mode selection, the two level selections, truck and gun selection, settings, about, rating and
// exit dialogs) with their music and click sounds, makes the menu's advert requests, answers the
// back key, and runs both level selections: the lock display of each mode and the launch of a
// level by its play button or by a rewarded video watched to the end.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class SceneLoadOperation;
}

namespace convoy {

class soundManagerGamePlay;

/// The level launch waiting for a rewarded video to be watched to its end.
enum class PendingLaunch : int32_t { None = 0, Transport = 1, Shooting = 2 };

}  // namespace convoy

namespace engine {
template <>
struct EnumNames<convoy::PendingLaunch> {
  static constexpr std::array<std::string_view, 3> names = {"None", "Transport", "Shooting"};
};
}  // namespace engine

namespace convoy {

class Menus_Script_Handler : public engine::Component {
  CONVOY_COMPONENT(Menus_Script_Handler)
  static void describe(engine::TypeBuilder<Menus_Script_Handler>& t);

  /// The scene a level launch loads.
  static constexpr std::string_view kGameplayScene = "Level1";
  /// Interstitial placement asked for when a level is started from its play button.
  static constexpr int32_t kLevelStartAdPlacement = 5;
  /// Banner placement shown on the menu.
  static constexpr int32_t kMenuBannerPlacement = 0;
  /// Analytics event of a watch-video press.
  static constexpr std::string_view kWatchVideoEvent = "WatchVideo_Button_Clicked";

  // --- Screens, set in the scene ------------------------------------------------------------------
  engine::Ref<engine::GameObject> main_menu_screen;
  engine::Ref<engine::GameObject> Mode_selection;
  engine::Ref<engine::GameObject> level_selection_transport;
  engine::Ref<engine::GameObject> level_selection_shooting;
  engine::Ref<engine::GameObject> Gun_selection;
  engine::Ref<engine::GameObject> Gunselection_obj;
  engine::Ref<engine::GameObject> Gunselection_extra;
  engine::Ref<engine::GameObject> guncamera;  ///< Shows the gun models of the gun selection.
  engine::Ref<engine::GameObject> Setting;    ///< Settings panel with the music and effects sliders.
  engine::Ref<engine::GameObject> aboutus;
  engine::Ref<engine::GameObject> RateusDialoge;
  engine::Ref<engine::GameObject> exitdialog;
  engine::Ref<engine::GameObject> loadingScreenObject;
  engine::Ref<soundManagerGamePlay> soundManagerGamePlayhandler;
  /// Bar of the loading screen: its fill follows the background load. May be left empty.
  engine::Ref<engine::Image> loadingBar;
  /// Percentage line of the loading screen ("45%"). May be left empty.
  engine::Ref<engine::Text> loadingText;

  // --- Level selection ------------------------------------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> level_transport;  ///< Entry 0 is transport level 1.
  std::vector<engine::Ref<engine::GameObject>> level_shooting;   ///< Entry 0 is shooting level 1.
  /// The "locked mission? watch a video" line of each selection, gone once nothing is locked
  /// (either may be left empty).
  engine::Ref<engine::GameObject> hint_transport, hint_shooting;
  int32_t playerPrefUnlockValue = 0;           ///< Transport unlock value read at the last display.
  int32_t playerPrefUnlockValue_shooting = 0;  ///< Shooting unlock value read at the last display.
  int32_t levelno = 0;                         ///< Level of the last transport watch-video press.
  int32_t levelno_shooting = 0;                ///< Level of the last shooting watch-video press.
  /// The launch a rewarded video will start when it is watched to its end (at most one).
  PendingLaunch pendingLaunch = PendingLaunch::None;

  // --- Engine hooks ---------------------------------------------------------------------------------
  /// Time scale 1, no video launch, listens for watched videos; arriving from a shooting level's
  /// next button opens the shooting level selection at once.
  void onEnable() override;
  void onDisable() override;
  /// Banner advert and, on the main menu, its music.
  void start() override;
  /// Back key on the main menu: exit dialog and exit advert. The loading bar follows the load.
  void update() override;

  // --- Screens --------------------------------------------------------------------------------------
  void Open_modeselection();
  void back_modeselection();
  void Open_level_selection_transport();
  /// Back to the mode selection, with the main menu music.
  void backButton();
  void Openlevel_selection_shooting();
  /// Back to the mode selection, with the main menu music.
  void backshootinglevels();
  void Open_Gunselection();
  void back_Gunselection();
  /// Entry to the truck selection: the control that calls it also shows the truck selection.
  void ButtonTruckSelection();
  void SettingClicked();
  void SettingClickedOff();
  void AboutUsClicked();
  void AboutUsOff();
  void rateUSButton();
  void PolicyButton();
  void ExitYesPressed();
  /// Closes the exit dialog without quitting.
  void ExitNoPressed();
  /// The main menu's exit control: click, then what the back key does there.
  void ExitClicked();

  // --- Level selection ------------------------------------------------------------------------------
  void level_selection_initaliztion();
  void levelCheck();
  void levelselectioninitaliztion_shooting();
  void levelCheck_shooting();
  void PlayLevel(int32_t levelNumber);
  void PlayLevel_shooting(int32_t levelNumber_shooting);
  void WatchVideoClicked(int32_t levelNumber);
  void WatchVideoClicked_shooting(int32_t levelNumber);
  void AwardUser();
  void Awarduser_shooting();
  void RewardedVideoComplete();
  void RewardedVideoComplete_shooting();

  /// The background load of the gameplay scene started by the last launch, or null.
  const std::shared_ptr<engine::SceneLoadOperation>& loadOperation() const { return async_; }

  /// Lock display of one mode: buttons 1 to the unlock value (at most all of them) become
  /// clickable and lose their two locked-state decorations; the rest stay as they are.
  static void unlockButtons(const std::vector<engine::Ref<engine::GameObject>>& buttons, int32_t unlockValue);
  /// Marks the won levels: child 2 of each card shows, with `line(level)` as its text, for each
  /// level (from 1) that `line` gives a text for; a card without that child is left as it is.
  static void markWonLevels(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                            const std::function<std::optional<std::string>(int32_t)>& line);

 private:
  void click();
  void toSelectionMusic();
  void toMenuMusic();
  /// Exit dialog and exit advert.
  void openExitDialog();
  /// Loading screen, the level stored as the selected transport level, the gameplay scene loading
  /// in the background, transport mode set.
  void launchTransportLevel(int32_t level);
  void showLoadProgress();

  std::shared_ptr<engine::SceneLoadOperation> async_;
  engine::Subscription awardUser_;
  engine::Subscription awardUserShooting_;
};

}  // namespace convoy
