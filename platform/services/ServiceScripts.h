#pragma once
// Playtest-script commands for the outside services (docs/SCRIPTS.md, "Adverts and analytics"):
//
//   advert complete | close | unavailable | available
//   expect event NAME
//   expect advert KIND [PLACEMENT]

namespace engine {

class Engine;
class ScriptRunner;

/// Adds the commands to `runner`; they find the services through `engine` when they run.
void addServiceScriptCommands(Engine& engine, ScriptRunner& runner);

}  // namespace engine
