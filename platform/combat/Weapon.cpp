/*
 * Reloading moves rounds from reserve to magazine without overfilling one or overdrawing the
 * other.
 */
#include "platform/combat/Weapon.h"

#include <algorithm>

namespace engine {

int32_t Weapon::reloadAmount() const {
  int32_t room = std::max(0, magazineSize - magazine);
  // With 12 of 30 loaded and 10 in reserve, room is 18 and 10 move.
  return std::min(room, std::max(0, reserve));
}

void Weapon::finishReload() {
  int32_t n = reloadAmount();
  magazine += n;
  reserve -= n;
}

}  // namespace engine
