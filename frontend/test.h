#pragma once
// test: the truck selection. Three trucks stand on a stage; the arrows browse them, a locked truck
// shows its price and can be bought with experience points ("XP") or paid for in part by a
// rewarded video (+300 XP), and the select control stores the shown truck as "TruckSelected".
//
// Select does not load the gameplay scene: the truck selection is entered from the transport
// level selection before any level is chosen, so select stores the truck and returns the player
// to that level selection (`mainMenu`), where a level's play button starts it with the new truck.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

namespace convoy {

class soundManagerGamePlay;

class test : public engine::Component {
  CONVOY_COMPONENT(test)
  static void describe(engine::TypeBuilder<test>& t);

  /// Experience a rewarded video watched to its end pays, once per watch-video press.
  static constexpr int32_t kVideoReward = 300;
  /// Animator parameter of the truck change: false as a change starts, true when the model swaps.
  static constexpr const char* kButtonParameter = "Button";

  // --- Set in the scene ----------------------------------------------------------------------
  engine::Ref<engine::Animator> anim;                ///< Taken from this object at creation.
  engine::Ref<engine::GameObject> left;              ///< Next truck; hidden on the last one.
  engine::Ref<engine::GameObject> right;             ///< Previous truck; hidden on the first one.
  std::vector<engine::Ref<engine::GameObject>> totalobjects;  ///< The truck models, in truck order.
  engine::Ref<engine::GameObject> truckselection;    ///< This screen.
  engine::Ref<engine::GameObject> mainMenu;          ///< Shown when the screen is left.
  engine::Ref<engine::Text> XPText;
  engine::Ref<engine::GameObject> Lockeddialoge;     ///< Price line, buy and watch-video controls.
  engine::Ref<engine::Text> buyText;                 ///< The price line.
  engine::Ref<engine::GameObject> selectButton;      ///< Shown only for an owned truck.
  /// Says the XP fall short of the price, as the gun shop says so of coins (may be left empty).
  engine::Ref<engine::GameObject> lessXP;
  engine::Ref<engine::GameObject> Loading;           ///< Loading overlay (may be left empty).
  std::vector<int32_t> xps;                          ///< Price of each truck in XP, in truck order.
  engine::Ref<soundManagerGamePlay> soundManagerGamePlayHandler;

  // --- Run time ------------------------------------------------------------------------------
  int32_t truckNo = 0;               ///< The truck shown, 0 to 2.
  bool isWatchVideoClicked = false;  ///< A rewarded video this screen asked for is pending.

  /// Shows the truck selection; the control that calls ButtonTruckSelection of the menu binds it too.
  void Open();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Lock panel or select control for truck `truckNo`.
  void CheckTruck(int32_t truckNo);
  void OnNextButton();
  void OnBackButton();
  void BuyButtonClicked();
  /// Closes the "not enough XP" message.
  void HideNotEnoughXP();
  void WatchVideoClicked();
  void RewardedVideoComplete();
  /// Stores "TruckSelected" and goes back to the screen the truck selection was entered from.
  void SelectButton();
  void BackButton();
  void LoadingDeactive();
  /// The arrows become clickable again at the end of a truck change.
  void ButtonsActive();

  /// The experience line: `spaces` leading spaces, then the XP with group separators ("1,300").
  static std::string xpLine(int spaces, int32_t xp);

 private:
  void click();
  void setArrowClickable(engine::GameObject& arrow, bool clickable);
  engine::Sequence TruckChange();

  engine::Subscription videoCompleted_;
};

}  // namespace convoy
