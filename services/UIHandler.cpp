/*
 * Passes slider moves and button clicks to a SoundManager and stores no volume itself. At start
 * the values flow the other way, from the manager to the sliders, so the manager's awake must have
 * run by then.
 */
#include "services/UIHandler.h"

namespace convoy {

void UIHandler::describe(engine::TypeBuilder<UIHandler>& t) {
  t.field("musicSlider", &UIHandler::musicSlider)
      .field("soundSlider", &UIHandler::soundSlider)
      .field("soundManager", &UIHandler::soundManager);
  t.op("MusicSliderValueChanged", &UIHandler::MusicSliderValueChanged)
      .op("SoundSliderValueChanged", &UIHandler::SoundSliderValueChanged)
      .op("ButtonClicked", &UIHandler::ButtonClicked);
}

void UIHandler::start() {
  // As in soundManagerGamePlay: showing the stored volumes writes nothing back.
  musicSlider->setValueWithoutNotify(soundManager->musicValue);
  soundSlider->setValueWithoutNotify(soundManager->soundValue);
  soundManager->PlayMainMenuMusic();
}

// The operation takes no argument, so the new value is read from the slider.
void UIHandler::MusicSliderValueChanged() { soundManager->musicValueChanged(musicSlider->value); }

void UIHandler::SoundSliderValueChanged() { soundManager->soundValueChanged(soundSlider->value); }

void UIHandler::ButtonClicked() { soundManager->PlayButtonClickSound(); }

}  // namespace convoy
