#pragma once
// The ears of a camera. Only its enabled flag matters: the game switches listeners off in a pause.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class AudioListener : public Component {
  CONVOY_COMPONENT(AudioListener)
  static void describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
