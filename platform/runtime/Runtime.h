#pragma once
// The program around the engine: data folder, log, preference store, scene list, and the frame
// loops that play scenes (and playtest scripts): headless, or in a window.

#include <sstream>
#include <functional>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/DataFolderLock.h"
#include "platform/core/Engine.h"
#include "platform/runtime/InputRecording.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/core/SceneLoader.h"

namespace engine {

class GamepadMapper;
class PhysicsWorld;
class PreferenceStore;
class ScriptRunner;
class UiPointer;
class WindowBackend;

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
  /// Plays in `window` until the script ends, --seconds pass, the window closes or the game
  /// quits; the exit code. Frames take their real length (at most 0.1 s), or --frame-time when
  /// it was given, so that scripted runs draw the same frames every time.
  int runWindowed(WindowBackend& window);
  /// runWindowed in steps, for a host that calls each frame itself (a web page's frame
  /// callback): beginWindowed opens the window and starts the first scene (0, or the exit code
  /// when it cannot); windowedFrame plays one frame and returns nothing while play goes on, then
  /// runWindowed's exit code once, with the window closed.
  int beginWindowed(WindowBackend& window);
  std::optional<int> windowedFrame();
  /// Builds the first scene ahead of runWindowed(), which then only wakes it: the work is done
  /// while the window's libraries load. A scene that is not there is left to runWindowed() to report.
  void prepareFirstScene();
  /// Loads every scene file (or the given ones) and reports every problem; the exit code.
  int checkScenes();

  Engine& engine() { return *engine_; }
  const RuntimeOptions& options() const { return options_; }
  /// Why the game must not start (the data folder is a file, or another game uses it); empty
  /// when it may. When set, nothing was written and there is no engine: the program says so
  /// and exits with code 2.
  const std::string& startError() const { return startError_; }

 private:
  int startScene();
  /// The first scene's name (--scene as a name or a build index); empty, with `error`, when there
  /// is no such scene.
  std::string firstSceneName(std::string& error) const;
  void printFrameStats() const;
  /// The processor time this process has used so far, every thread together, in milliseconds.
  static double processorMillis();
  /// Opens the --script file and makes its runner; the exit code when that fails, else 0.
  /// In a window, `window` may take script commands before the runtime's own.
  int makeScriptRunner(std::istringstream& file, std::unique_ptr<ScriptRunner>& runner, WindowBackend* window = nullptr);
  /// Asks the runner what to do before a frame: 0 to go on, -1 when the script passed, else the
  /// exit code of a failure.
  int scriptStep(ScriptRunner& runner);
  /// Before each frame: a recording notes its check, a replay feeds that frame's inputs. 0 to go
  /// on, -1 when the replay reached the recording's end, 1 when it went apart (printed).
  int recordingStep();
  /// Ends a recording; 2 (said on standard error) when it could not be written, else `rc`.
  int finishRecording(int rc);
  /// Tells the user interface the window's size.
  void sizeUpWindow();

  RuntimeOptions options_;
  GameHooks hooks_;
  std::string startError_;
  DataFolderLock dataLock_;  // held for the whole run
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the engine: colliders leave it as they go
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<UiPointer> pointer_;
  std::unique_ptr<GamepadMapper> gamepad_;
  std::vector<double> frameMillis_;
  double cpuStartMillis_ = 0;  ///< The process's processor time when the frames began counting.
  InputRecording recording_;
  std::string recordingError_;  ///< Why --record or --replay cannot start.
  int64_t frameNo_ = 0;         ///< Frames played so far.
  bool inFrame_ = false;
  // Play in a window, between beginWindowed and the last windowedFrame.
  WindowBackend* window_ = nullptr;
  std::istringstream windowScript_;
  std::unique_ptr<ScriptRunner> windowRunner_;
  int windowRc_ = 0;
  std::chrono::steady_clock::time_point windowLast_{};
};

/// Reads assets/scenes/build.json: the scene names in build order.
std::vector<std::string> readBuildScenes(const std::filesystem::path& assetsDir);

}  // namespace engine
