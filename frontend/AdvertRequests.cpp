/*
 * Passes a scene control's call straight on, keeping no state.
 */
#include "frontend/AdvertRequests.h"

#include "services/AdsUtility.h"

namespace convoy {

void AdvertRequests::showRewardedVideo() { AdsUtility::showRewardedVideo(); }

}  // namespace convoy
