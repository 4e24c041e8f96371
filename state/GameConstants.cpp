/*
 * Defines the start values of the state shared across scenes and builds numbered preference keys
 * from a prefix.
 */
#include "state/GameConstants.h"

namespace convoy {

bool GameConstants::isWatchVideoPlayLevel = false;
// These strings locate stored progress, so respelling one would leave the values already saved
// under it unread.
const std::string GameConstants::currentLevelPref_transport = "SelectedLevelPrefTransport";
const std::string GameConstants::unlockLevelPref_transport = "unlockLevelPrefTransport";
const std::string GameConstants::currentLevelPref_shooting = "SelectedLevelPrefshooting";
const std::string GameConstants::unlockLevelPref_shooting = "unlockLevelPrefshooting";
bool GameConstants::isTransportLevel = false;
bool GameConstants::isShootingLevel = false;
bool GameConstants::isfromshootingmode = false;
int32_t GameConstants::vehicleNo = 0;
// Below 0, so startWeaponFor returns its fallback until a gun has been chosen.
int32_t GameConstants::gunOnShow = -1;

std::string GameConstants::unLockTruckKey(int32_t n) { return std::string(unLockTruckPrefix) + std::to_string(n); }

std::string GameConstants::GunKey(int32_t n) { return std::string(GunPrefix) + std::to_string(n); }

}  // namespace convoy
