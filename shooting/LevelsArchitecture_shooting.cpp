#include "shooting/LevelsArchitecture_shooting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace convoy {

engine::Ref<LevelsArchitecture_shooting> LevelsArchitecture_shooting::instance;

void LevelsArchitecture_shooting::awake() { instance = this; }

void LevelsArchitecture_shooting::Enemies_initialisation() { Enemies->setActive(true); }

void LevelsArchitecture_shooting::cutscenecalled() { engine::Log::info("shooting level: opening cutscene"); }

}  // namespace convoy
