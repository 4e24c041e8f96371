#pragma once
// Playtest-script commands for the cross-scene state (docs/SCRIPTS.md, "Cross-scene state"):
//
//   constant NAME VALUE          sets a flag or number of GameConstants
//   expect constant NAME VALUE   checks one (also usable with until)
//
// NAME is isWatchVideoPlayLevel, isTransportLevel, isShootingLevel, isfromshootingmode (true or
// false) or vehicleNo (a number). A script sets them to play a situation that a real flow reaches
// only through scenes that come later, such as arriving in the menu from a shooting level.

namespace engine {
class ScriptRunner;
}

namespace convoy {

/// Adds the commands to `runner`.
void addGameConstantsScriptCommands(engine::ScriptRunner& runner);

}  // namespace convoy
