#pragma once
// Playtest-script commands of the level play (docs/SCRIPTS.md, "Level play"):
//
//   mode transport | shooting | none   sets the mode flags the menu's play buttons set
//   locate TARGET                      answers "x y z yaw speed" of an object (and its body)
//   expect save coins N                the save file holds N coins

namespace engine {
class Engine;
class ScriptRunner;
}  // namespace engine

namespace convoy {

/// Adds the commands to `runner`; they reach the game through `engine` when they run.
void addPlaytestCommands(engine::Engine& engine, engine::ScriptRunner& runner);

}  // namespace convoy
