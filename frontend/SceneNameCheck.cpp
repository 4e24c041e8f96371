/*
 * Walks the object tree of a scene and adds an issue to the report for each splash component whose
 * scene name fails the path check or has no file behind it.
 */
#include "frontend/SceneNameCheck.h"

#include <filesystem>
#include <functional>

#include "frontend/SplashVideo.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace convoy {

void checkSceneNames(engine::Engine& engine, const engine::Scene& scene, const std::string& file,
                     engine::SceneReport& report) {
  // Held in a std::function because the lambda calls itself for the children, which a plain auto
  // lambda could not do by name.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    if (auto* splash = o.getComponent<SplashVideo>()) {
      const std::string& name = splash->sceneToLoad;
      if (std::string problem = engine::AssetPath::problem(name); !problem.empty()) {
        report.issues.push_back({file, o.path(), "SplashVideo.sceneToLoad: scene " + name + " is " + problem});
      } else if (!std::filesystem::exists(engine.scenePath(name))) {
        report.issues.push_back({file, o.path(), "SplashVideo.sceneToLoad: no scene named " + name});
      }
    }
    for (const auto& child : o.children()) walk(*child);
  };
  for (const auto& root : scene.roots()) walk(*root);
}

}  // namespace convoy
