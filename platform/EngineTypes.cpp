/*
 * Adds the engine's own component types to a type registry: interface, sound, camera, light,
 * rendering and animation. Each class is named as a template argument, so a new component needs
 * both its header above and a line in the list.
 */
#include "platform/EngineTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/demo/BenchTown.h"
#include "platform/demo/DemoCounter.h"
#include "platform/demo/DemoDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
  registry.add<Text>();
  registry.add<Image>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  registry.add<Camera>();
  registry.add<Light>();
  registry.add<MeshRenderer>();
  registry.add<RenderSettings>();
  registry.add<Canvas>();
  registry.add<UiRect>();
  registry.add<Animation>();
  registry.add<Animator>();
  // The demo components are added without any condition, so they are registered alongside the
  // others whenever this function runs.
  registry.add<DemoCounter>();
  registry.add<DemoDriver>();
  registry.add<BenchTown>();
}

}  // namespace engine
