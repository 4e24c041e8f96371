#pragma once
// Playtest-script commands of the level play (docs/SCRIPTS.md, "Level play"):
//
//   locate TARGET                      answers "x y z yaw speed" of an object (and its body)
//   expect save coins N                the save file holds N coins
//   expect audio PATH playing|paused|stopped   the audio source on the object is in that state
//   expect enabled|disabled PATH TYPE  the component of that type on the object is (not) enabled

namespace engine {
class Engine;
class ScriptRunner;
}  // namespace engine

namespace convoy {

/// Adds the commands to `runner`; they reach the game through `engine` when they run.
void addPlaytestCommands(engine::Engine& engine, engine::ScriptRunner& runner);

}  // namespace convoy
