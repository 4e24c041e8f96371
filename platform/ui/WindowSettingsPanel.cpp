/*
 * Shows the stored window settings on the panel's labels and changes them on request. The
 * preferences are the only state: each action loads them, changes one field, saves, and has
 * `showState` read them back for the labels. Loading anew each time keeps an action from
 * overwriting settings that were changed elsewhere meanwhile.
 */
#include "platform/ui/WindowSettingsPanel.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/WindowSettings.h"

namespace engine {
namespace {
std::string onOff(bool on) { return on ? "ON" : "OFF"; }
}  // namespace

void WindowSettingsPanel::onEnable() { showState(); }

void WindowSettingsPanel::showState() {
  WindowSettings s = WindowSettings::load(engine().prefs());
  fullScreenLabel->text = "FULL SCREEN: " + onOff(s.fullScreen);
  pauseLabel->text = "PAUSE IN BACKGROUND: " + onOff(s.pauseInBackground);
  if (qualityLabel) {
    std::string name(renderQualityName(s.quality));
    // Takes unsigned char because `toupper` is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    qualityLabel->text = "PICTURE: " + name;
  }
}

void WindowSettingsPanel::ToggleFullScreen() {
  if (clickSound) clickSound->play();
  WindowSettings s = WindowSettings::load(engine().prefs());
  s.fullScreen = !s.fullScreen;
  s.save(engine().prefs());
  // Switched through the device as well, since saving only stores the choice.
  engine().device().setFullScreen(s.fullScreen);
  showState();
}

void WindowSettingsPanel::TogglePauseInBackground() {
  if (clickSound) clickSound->play();
  WindowSettings s = WindowSettings::load(engine().prefs());
  s.pauseInBackground = !s.pauseInBackground;
  s.save(engine().prefs());
  showState();
}

void WindowSettingsPanel::NextQuality() {
  if (clickSound) clickSound->play();
  WindowSettings s = WindowSettings::load(engine().prefs());
  // Steps Low, Medium, High and back to Low; any value other than Low or Medium also lands on Low.
  s.quality = s.quality == RenderQuality::Low ? RenderQuality::Medium
              : s.quality == RenderQuality::Medium ? RenderQuality::High
                                                     : RenderQuality::Low;
  s.save(engine().prefs());
  showState();
}

}  // namespace engine
