#pragma once
// The ears of a camera. Only its enabled flag matters: the game switches listeners off in a pause.

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {

class AudioListener : public Component {
  CONVOY_COMPONENT(AudioListener)
  static void describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
