/*
 * Moves the player's mouse, look and text size settings between a PreferenceStore and a
 * PlayerOptions value. load checks each setting separately, so one bad entry falls back to its
 * default with a warning while the others are kept. textSizeIn applies the same text size test
 * silently, and nextTextSize steps through the same list.
 */
#include "platform/core/PlayerOptions.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace engine {

namespace {
bool knownTextSize(float text) {
  for (float size : PlayerOptions::kTextSizes) {
    // The tolerance lets 1.2004 count as 1.2; a NaN matches no size.
    if (std::abs(size - text) < 1e-3f) return true;
  }
  return false;
}
}  // namespace

float PlayerOptions::textSizeIn(const PreferenceStore& prefs) {
  float text = prefs.getFloat(kTextSizeKey, 1.0f);
  return knownTextSize(text) ? text : 1.0f;
}

PlayerOptions PlayerOptions::load(const PreferenceStore& prefs) {
  PlayerOptions o;
  float mouse = prefs.getFloat(kMouseSensitivityKey, o.mouseSensitivity);
  if (std::isfinite(mouse) && mouse >= kSlowestMouse && mouse <= kFastestMouse) {
    o.mouseSensitivity = mouse;
  } else {
    Log::warning("settings: a mouse sensitivity of " + std::to_string(mouse) + " cannot be; taken as 1");
  }
  int32_t invert = prefs.getInt(kInvertLookKey, 0);
  if (invert == 0 || invert == 1) {
    o.invertLook = invert == 1;
  } else {
    Log::warning("settings: " + std::string(kInvertLookKey) + " is " + std::to_string(invert) + ", not 0 or 1; taken as 0");
  }
  float text = prefs.getFloat(kTextSizeKey, o.textSize);
  if (knownTextSize(text)) {
    o.textSize = text;
  } else {
    Log::warning("settings: a text size of " + std::to_string(text) + " cannot be; taken as 1");
  }
  return o;
}

void PlayerOptions::save(PreferenceStore& prefs) const {
  // The has test matters when the value equals the fallback passed to the getter: a missing key
  // would otherwise look already saved.
  if (!prefs.has(kMouseSensitivityKey) || prefs.getFloat(kMouseSensitivityKey, 0) != mouseSensitivity) {
    prefs.setFloat(kMouseSensitivityKey, mouseSensitivity);
  }
  int32_t invert = invertLook ? 1 : 0;
  // The fallback -1 differs from both 0 and 1, so an entry of another type is overwritten.
  if (!prefs.has(kInvertLookKey) || prefs.getInt(kInvertLookKey, -1) != invert) prefs.setInt(kInvertLookKey, invert);
  if (!prefs.has(kTextSizeKey) || prefs.getFloat(kTextSizeKey, 0) != textSize) prefs.setFloat(kTextSizeKey, textSize);
}

float PlayerOptions::nextTextSize() const {
  for (std::size_t i = 0; i < kTextSizes.size(); ++i) {
    // From 1.4 at index 2, (2 + 1) % 3 gives 0, back to 1.0.
    if (std::abs(kTextSizes[i] - textSize) < 1e-3f) return kTextSizes[(i + 1) % kTextSizes.size()];
  }
  return kTextSizes[0];
}

}  // namespace engine
