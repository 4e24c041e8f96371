#pragma once
// The program around the engine: data folder, log, preference store, scene list, and the headless
// loop that plays scenes (and playtest scripts) without a window.

#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/RuntimeOptions.h"
#include "platform/SceneLoader.h"

namespace engine {

class PreferenceStore;
class ScriptRunner;

/// A check that scene data must pass beyond its types (level data, say); adds to the report.
using SceneCheck = std::function<void(Engine& engine, const Scene& scene, const std::string& file, SceneReport& report)>;

/// What the game adds to the engine: its component types and its scene checks.
struct GameHooks {
  std::function<void(TypeRegistry&)> registerTypes;
  std::vector<SceneCheck> sceneChecks;
  /// Called once the engine exists, before the first scene (services, kept-alive objects).
  std::function<void(Engine&)> onStart;
  /// Extra script commands (adverts, analytics) for a runner the runtime creates.
  std::function<void(Engine&, ScriptRunner&)> extendScripts;
};

class Runtime {
 public:
  Runtime(RuntimeOptions options, GameHooks hooks);
  ~Runtime();

  /// Plays headless until the script ends, --seconds pass or the game quits; the exit code.
  int runHeadless();
  /// Loads every scene file (or the given ones) and reports every problem; the exit code.
  int checkScenes();

  Engine& engine() { return *engine_; }
  const RuntimeOptions& options() const { return options_; }

 private:
  int startScene();
  void printFrameStats() const;

  RuntimeOptions options_;
  GameHooks hooks_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Engine> engine_;
  std::vector<double> frameMillis_;
};

/// Reads assets/scenes/build.json: the scene names in build order.
std::vector<std::string> readBuildScenes(const std::filesystem::path& assetsDir);

}  // namespace engine
