#pragma once
// TransportLevelCheck: the level-data check of `convoy --check-scenes`. The level set-up and the
// mission sequences check none of their references at run time, so a level whose data lacks one
// stops part-way when a player gets there. This check walks every gameplay controller of a scene
// and every transport level object it lists, and reports, with the file and the object's path:
//
//   - each reference the level's scenario and mission stages use (by level number), with the
//     component or child each step needs on it;
//   - the parking targets: a Parking on each, a bar with an image, one more target than there
//     are intermediate parkings (a final target with `last`), the walkers of a parking with an
//     animator that has "Walk", a LookAt, the tag "criminal" and a trigger, and a bus that lets
//     them board;
//   - the closing walkers (children 0 and 1 of `criminals`) with an animator and a LookAt;
//   - that the pivots the walkers look for exist, once each;
//   - that each vehicle has a collider on an object tagged "Player" (the parkings look for that);
//   - a time limit that is a whole number above 0, and a consistent kill counter.
//
// Level objects without a LevelsArchitecture (levels still to be made) and empty entries are
// skipped.

#include <string>

namespace engine {
class Engine;
class Scene;
struct SceneReport;
}  // namespace engine

namespace convoy {

void checkTransportLevels(engine::Engine& engine, const engine::Scene& scene, const std::string& file,
                          engine::SceneReport& report);

}  // namespace convoy
