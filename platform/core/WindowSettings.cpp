/*
 * Loads the window's settings from the preference store and writes them back. Loading starts from
 * the struct's defaults and replaces only what passes its check, logging a warning for a bad flag,
 * size or quality. Saving skips values the store already holds.
 */
#include "platform/core/WindowSettings.h"

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

#include <string>

namespace engine {
namespace {

bool flag(const PreferenceStore& prefs, std::string_view key, bool fallback) {
  int32_t v = prefs.getInt(key, fallback ? 1 : 0);
  if (v == 0 || v == 1) return v == 1;
  Log::warning("settings: " + std::string(key) + " is " + std::to_string(v) + ", not 0 or 1; taken as " +
               (fallback ? "1" : "0"));
  return fallback;
}

void store(PreferenceStore& prefs, std::string_view key, int32_t value) {
  // The fallback value + 1 differs from value, so a getInt that answers with its fallback leads to
  // a write.
  if (!prefs.has(key) || prefs.getInt(key, value + 1) != value) prefs.setInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::load(const PreferenceStore& prefs) {
  WindowSettings s;
  s.fullScreen = flag(prefs, kFullScreenKey, false);
  s.pauseInBackground = flag(prefs, kPauseInBackgroundKey, true);
  int32_t w = prefs.getInt(kWidthKey, kDefaultWidth), h = prefs.getInt(kHeightKey, kDefaultHeight);
  // Width and height stand or fall together: 200 x 640 fails on the width, so both stay at 960 x
  // 640.
  if (w >= kSmallest && h >= kSmallest && w <= kLargest && h <= kLargest) {
    s.width = w;
    s.height = h;
  } else {
    Log::warning("settings: a window of " + std::to_string(w) + " x " + std::to_string(h) +
                 " cannot be; the window opens at its first size");
  }
  if (prefs.has(kQualityKey)) {
    std::string text = prefs.getString(kQualityKey, "");
    if (auto q = parseRenderQuality(text)) s.quality = *q;
    else Log::warning("settings: the picture's quality \"" + text + "\" cannot be; taken as " +
                      std::string(renderQualityName(s.quality)));
  }
  // A position needs both keys; with one alone, x and y stay empty.
  if (prefs.has(kXKey) && prefs.has(kYKey)) {
    s.x = prefs.getInt(kXKey, 0);
    s.y = prefs.getInt(kYKey, 0);
  }
  return s;
}

void WindowSettings::save(PreferenceStore& prefs) const {
  store(prefs, kFullScreenKey, fullScreen ? 1 : 0);
  store(prefs, kPauseInBackgroundKey, pauseInBackground ? 1 : 0);
  std::string_view q = renderQualityName(quality);
  // Once this key exists, DesktopWindow::open no longer runs its first-start quality test.
  if (!prefs.has(kQualityKey) || prefs.getString(kQualityKey, "") != q) prefs.setString(kQualityKey, q);
  store(prefs, kWidthKey, width);
  store(prefs, kHeightKey, height);
  if (x && y) {
    store(prefs, kXKey, *x);
    store(prefs, kYKey, *y);
  }
}

}  // namespace engine
