/*
 * Marks weapons owned from the preference store at creation. An absent key reads as 0 and is
 * skipped; a set key beyond the list's end throws.
 */
#include "shooting/SetWeapon.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace convoy {

void SetWeapon::awake() {
  engine::PreferenceStore& prefs = engine().prefs();
  for (int32_t i = 0; i < maxWeapon; ++i) {
    if (prefs.getInt("Gun" + std::to_string(i + 1), 0) != 1) continue;
    if (static_cast<std::size_t>(i) >= wB.size()) throw engine::MissingReference("wB[" + std::to_string(i) + "]");
    wB[static_cast<std::size_t>(i)]->owned = true;
  }
}

}  // namespace convoy
