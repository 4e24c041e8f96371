#pragma once
// GameConstants: the state that crosses scene loads for one run of the app (the chosen mode, two
// routing flags, the active vehicle) and the names of every preference key the game uses. The
// fields start with the values below when the app starts and are never reset after that.

#include <cstdint>
#include <string>
#include <string_view>

namespace convoy {

class GameConstants {
 public:
  GameConstants() = delete;

  /// The level being played was launched through a rewarded video, not its level button.
  static bool isWatchVideoPlayLevel;
  /// Preference key of the selected transport level.
  static const std::string currentLevelPref_transport;
  /// Preference key of the highest unlocked transport level.
  static const std::string unlockLevelPref_transport;
  /// Preference key of the selected shooting level.
  static const std::string currentLevelPref_shooting;
  /// Preference key of the highest unlocked shooting level.
  static const std::string unlockLevelPref_shooting;
  /// The gameplay scene is to play (or plays) a transport level.
  static bool isTransportLevel;
  /// The gameplay scene is to play (or plays) a shooting level.
  static bool isShootingLevel;
  /// The menu scene opens straight on the shooting level selection.
  static bool isfromshootingmode;
  /// Index of the active vehicle in the transport level's vehicle list (see VehicleNo).
  static int32_t vehicleNo;
  /// Entry of the save record's guns (0-based) on show when the gun selection's PLAY was last
  /// pressed: the gun a shooting level puts in the player's hands; -1 before any.
  static int32_t gunOnShow;

  // --- The other preference keys -----------------------------------------------------------------
  // Each reader names its own default where it reads; they differ between readers of one key.

  /// int: experience points, spent on trucks.
  static constexpr std::string_view XPKey = "XP";
  /// int: level completions counted for the rating prompt, plus one.
  static constexpr std::string_view RateItKey = "RateIt";
  /// int: 1 once the player asked never to be prompted to rate again.
  static constexpr std::string_view RateUsKey = "RateUs";
  /// int: the truck chosen in the truck selection, 0 to 2.
  static constexpr std::string_view TruckSelectedKey = "TruckSelected";
  /// Prefix of "unLockTruck" + n (int, 1 = truck n owned; n = truck index + 1).
  static constexpr std::string_view unLockTruckPrefix = "unLockTruck";
  /// Prefix of "Gun" + n (int, 1 = weapon n available in a shooting level; nothing writes it).
  static constexpr std::string_view GunPrefix = "Gun";
  /// Prefix of "BestTimeTransport" + n (float: the most seconds left when transport level n was
  /// won; absent while it never was).
  static constexpr std::string_view BestTimeTransportPrefix = "BestTimeTransport";
  /// Prefix of "FinishedShooting" + n (int, 1 = shooting level n was won).
  static constexpr std::string_view FinishedShootingPrefix = "FinishedShooting";
  /// float: music volume, 0 to 1.
  static constexpr std::string_view MusicValueKey = "MusicValue";
  /// float: sound-effect volume, 0 to 1.
  static constexpr std::string_view FXValueKey = "FXValue";
  /// int: 1 once the advert consent prompt has been answered, whatever the answer.
  static constexpr std::string_view ConsentAcceptedKey = "ConsentAccepted";
  /// int: the answer itself, 1 = personalised adverts allowed, 0 = refused; read with default
  /// -1, which means the prompt has to ask (also when "ConsentAccepted" is 1 from a version of
  /// the game that kept no answer).
  static constexpr std::string_view ConsentAnswerKey = "ConsentAnswer";

  /// "unLockTruck" + n: truck 2 gives "unLockTruck2".
  static std::string unLockTruckKey(int32_t n);
  /// "Gun" + n: weapon 3 gives "Gun3".
  static std::string GunKey(int32_t n);
};

/// The values of GameConstants::vehicleNo, by the vehicle the level set-up activates.
enum class VehicleNo : int32_t {
  Truck = 0,
  Jeep = 1,
  TrailerTruck = 2,
  Tank = 3,
  TankTransporter = 4,
  Ship = 5,
  Bus = 6,
};

}  // namespace convoy
