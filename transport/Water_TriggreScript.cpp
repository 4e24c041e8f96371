#include "transport/Water_TriggreScript.h"

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "vehicles/Boat.h"

namespace convoy {

void Water_TriggreScript::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& what = other.gameObject();
  if (!what.compareTag("Player") && !what.compareTag("LevelFailTrigger")) return;
  // The ship rides on the water: its hull dipping into the volume as it rolls or meets a buoy is
  // sailing, not sinking.
  if (what.getComponentInParent<Boat>()) return;
  engine::Log::info("water: " + what.path() + " fell in");
  engine::Vector3 at = what.transform().position();
  if (engine::GameObject* water = surface.get()) at.y = water->transform().position().y;
  engine().effects().emit(engine::EffectKind::Splash, at, engine::Vector3::up(), 1.5f);
  Gameplay_Script_handler->level_fail_because(reason);
}

}  // namespace convoy
