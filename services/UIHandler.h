#pragma once
// UIHandler: connects a scene's music and effects sliders and its buttons to its SoundManager.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "services/SoundManager.h"

namespace convoy {

class UIHandler : public engine::Component {
  CONVOY_COMPONENT(UIHandler)
  static void describe(engine::TypeBuilder<UIHandler>& t);

  engine::Ref<engine::Slider> musicSlider;   ///< Music volume slider.
  engine::Ref<engine::Slider> soundSlider;   ///< Effects volume slider.
  engine::Ref<SoundManager> soundManager;    ///< The manager the sliders drive.

  /// Shows the manager's volumes on the sliders and starts the menu music.
  void start() override;

  /// Bound to the music slider's change: passes its value to the manager.
  void MusicSliderValueChanged();
  /// Bound to the effects slider's change: passes its value to the manager.
  void SoundSliderValueChanged();
  /// Bound to buttons: the click sound.
  void ButtonClicked();
};

}  // namespace convoy
