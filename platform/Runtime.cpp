/*
 * Builds the engine with its log and preferences, then either plays a scene without a window or
 * checks scene files without playing them. A headless run sets up the optional script first, then
 * starts the scene, then alternates script and engine frame by frame. Exit codes are 0 for
 * success, 1 for a failed script or scene problems, and 2 for a run that could not start or a
 * script error.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ScriptRunner.h"

namespace engine {

std::vector<std::string> readBuildScenes(const std::filesystem::path& assetsDir) {
  std::ifstream in(assetsDir / "scenes" / "build.json");
  // Parsing without exceptions turns a missing or malformed file into a value that is no object,
  // so both end in the logged error and an empty list.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
    for (const auto& n : doc["scenes"]) {
      // An entry that is not a string is skipped, which moves the names after it one place
      // forward.
      if (n.is_string()) names.push_back(n.get<std::string>());
    }
  } else {
    Log::error("cannot read the scene list " + (assetsDir / "scenes" / "build.json").string());
  }
  return names;
}

// `options` and `hooks` are moved from here, so the body must read the members instead.
Runtime::Runtime(RuntimeOptions options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {
  EngineConfig config;
  config.assetsDir = options_.assetsDir;
  config.seed = options_.seed;
  config.headless = options_.headless;
  // A scene check creates no data folder, log file or preference store, and `prefs_` stays null.
  if (!options_.checkScenes) {
    config.dataDir = resolveDataDir(options_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) Log::error("cannot create the data folder " + config.dataDir.string() + ": " + ec.message());
    Log::setFile(config.dataDir / "convoy.log");
    prefs_ = std::make_unique<PreferenceStore>(config.dataDir / "prefs");
  }
  engine_ = std::make_unique<Engine>(config);
  // The engine gets a plain pointer; the store remains owned here and must outlive the engine.
  engine_->setPrefs(prefs_.get());
  if (hooks_.registerTypes) hooks_.registerTypes(engine_->types());
  engine_->setBuildScenes(readBuildScenes(config.assetsDir));
}

Runtime::~Runtime() {
  // Resetting it here, ahead of the members' own destruction, also ends the engine while the log
  // file is still set.
  engine_.reset();  // objects go before the services they use
  Log::setFile({});
}

int Runtime::startScene() {
  std::string name = options_.scene;
  int index = -1;
  // Only a name that is a number from end to end counts as a build index: "3" does, "3b" does not.
  // An empty name or a number too large for an int is taken as a scene name.
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (ec == std::errc() && p == name.data() + name.size()) {
    auto byIndex = engine_->sceneNameForIndex(index);
    if (!byIndex) {
      std::cerr << "convoy: no scene with build index " << index << "\n";
      return 2;
    }
    name = *byIndex;
  }
  if (!std::filesystem::exists(engine_->scenePath(name))) {
    std::cerr << "convoy: no scene named \"" << name << "\"\n";
    return 2;
  }
  // Runs after the file is known to exist and before loading, so the scene's objects can find what
  // the hook sets up.
  if (hooks_.onStart) hooks_.onStart(*engine_);
  if (!engine_->loadSceneNow(name)) {
    std::cerr << "convoy: scene \"" << name << "\" cannot be loaded\n";
    return 2;
  }
  return 0;
}

int Runtime::runHeadless() {
  // Declared before the runner so that it is destroyed after it, as the runner is handed this
  // stream.
  std::ifstream scriptFile;
  std::unique_ptr<ScriptRunner> runner;
  if (!options_.script.empty()) {
    bool fromStdin = options_.script == "-";
    if (!fromStdin) {
      scriptFile.open(options_.script);
      if (!scriptFile) {
        std::cerr << "convoy: cannot read script " << options_.script << "\n";
        return 2;
      }
    }
    runner = std::make_unique<ScriptRunner>(*engine_, fromStdin ? std::cin : scriptFile, options_.script, fromStdin,
                                            std::cout);
    if (hooks_.extendScripts) hooks_.extendScripts(*engine_, *runner);
    // Starts before the scene does, so lines logged while it loads are captured too.
    Log::startCapture();  // scripts can expect log lines
  }
  if (int rc = startScene(); rc != 0) return rc;

  // A script without a given limit runs in effect until it ends; a run without a script stops
  // after 10 seconds.
  double limit = options_.seconds.value_or(runner ? 1e300 : 10.0);
  for (;;) {
    if (runner) {
      // Asked before the limit is tested, so a script that finishes just as time runs out still
      // counts as passed.
      ScriptRunner::Status status = runner->beforeFrame();
      if (status == ScriptRunner::Status::Passed) break;
      if (status != ScriptRunner::Status::RunFrame) {
        std::cerr << (status == ScriptRunner::Status::Failed ? "FAILED " : "SCRIPT ERROR ") << runner->message()
                  << "\n";
        printFrameStats();
        return status == ScriptRunner::Status::Failed ? 1 : 2;
      }
    }
    // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly
    // less than 1 and would otherwise cost an extra frame.
    if (engine_->time().unscaledTime() + 1e-9 >= limit || engine_->quitRequested()) break;
    auto begin = std::chrono::steady_clock::now();
    engine_->frame(options_.frameTime);
    auto end = std::chrono::steady_clock::now();
    // Only the engine's frame is timed; the script's work before and after it is left out.
    if (options_.frameStats) frameMillis_.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    if (runner) runner->afterFrame();
  }
  printFrameStats();
  return 0;
}

void Runtime::printFrameStats() const {
  if (!options_.frameStats) return;
  std::vector<double> sorted = frameMillis_;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double m : sorted) sum += m;
  double avg = sorted.empty() ? 0 : sum / static_cast<double>(sorted.size());
  // Takes the value at 95 percent of the sorted list: 200 frames give index 190, 20 frames give
  // index 19, the slowest.
  double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  double max = sorted.empty() ? 0 : sorted.back();
  std::printf("frame-stats frames=%zu avg_ms=%.3f p95_ms=%.3f max_ms=%.3f\n", sorted.size(), avg, p95, max);
}

int Runtime::checkScenes() {
  std::vector<std::filesystem::path> files = options_.checkFiles;
  // The build list is compared with the files only when no files were named.
  if (files.empty()) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no files instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(options_.assetsDir / "scenes", ec)) {
      if (entry.path().extension() == ".json" && entry.path().filename() != "build.json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& name : engine_->buildScenes()) {
      if (!std::filesystem::exists(engine_->scenePath(name))) {
        std::cout << (options_.assetsDir / "scenes" / "build.json").string() << ": scene " << name
                  << " of the build list has no file\n";
        return 1;
      }
    }
  }
  std::size_t problems = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cout << file.string() << ": cannot be read\n";
      ++problems;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    SceneReport report;
    auto scene = SceneLoader::parse(*engine_, file.stem().string(), -1, text.str(), file.string(), report);
    // The game's checks need a parsed scene; without one, the issues already in the report still
    // count.
    if (scene) {
      for (const auto& check : hooks_.sceneChecks) check(*engine_, *scene, file.string(), report);
    }
    for (const auto& issue : report.issues) std::cout << issue.text() << "\n";
    problems += report.issues.size();
  }
  if (problems) {
    std::cout << "check-scenes: " << problems << " problem(s) in " << files.size() << " scene file(s)\n";
    return 1;
  }
  std::cout << "check-scenes: " << files.size() << " scene file(s), no problems\n";
  return 0;
}

}  // namespace engine
