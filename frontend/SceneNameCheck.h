#pragma once
// SceneNameCheck: part of `convoy --check-scenes`. Scene data that names a scene to load (the
// splash's `sceneToLoad`) must name one in the assets folder: a relative name without "..", whose
// file exists. Reported with the file and the object's path.

#include <string>

namespace engine {
class Engine;
class Scene;
struct SceneReport;
}  // namespace engine

namespace convoy {

void checkSceneNames(engine::Engine& engine, const engine::Scene& scene, const std::string& file,
                     engine::SceneReport& report);

}  // namespace convoy
