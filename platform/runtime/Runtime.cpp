/*
 * Sets up the engine with its services and plays the game headless or in a window, or checks scene
 * files, and turns the outcome into an exit code. The constructor builds everything and opens the
 * recording or the replay; when it sets startError_ it stops early without an engine, and none of
 * the run methods can be used. Both kinds of run repeat one cycle: script step, time limit,
 * recording step, gamepad, engine frame. frameNo_ counts the frames played and, with inFrame_,
 * decides under which frame an input is recorded.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/RegularFile.h"
#include "platform/core/WindowSettings.h"
#include "platform/gamepad/ControlBindings.h"
#include "platform/gamepad/GamepadMapper.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Screenshots.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/core/TextFormat.h"
#include "platform/core/WindowBackend.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiPointer.h"

namespace engine {

namespace {

// Far above any script of the tests or the benchmarks; a larger "script" is not one.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxSceneListBytes = 1024 * 1024;
// A changed setting is on the disk itself (safe from a power cut) at most this long after the
// change; what matters more (a level's rewards, a purchase) is synced at once by its writer.
constexpr std::chrono::seconds kPrefsSyncAfter{1};

}  // namespace

// An unreadable file, broken JSON and a wrong shape all end the same way: an error in the log and
// an empty list. The parser is told not to throw, and what it returns for broken text is no
// object. Entries that are not strings are left out, so ["a", 5, "b"] gives a and b.
std::vector<std::string> readBuildScenes(const std::filesystem::path& assetsDir) {
  RegularFile::Contents text = RegularFile::read(assetsDir / "scenes" / "build.json", kMaxSceneListBytes);
  auto doc = text.read() ? nlohmann::json::parse(text.bytes, nullptr, false) : nlohmann::json();
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
    for (const auto& n : doc["scenes"]) {
      if (n.is_string()) names.push_back(n.get<std::string>());
    }
  } else {
    Log::error("cannot read the scene list " + (assetsDir / "scenes" / "build.json").string());
  }
  return names;
}

// The order matters: a replay's header changes the options before the engine is configured from
// them, and the data folder is locked before the log and the preferences use it. A bad recording
// does not stop the construction; recordingError_ is kept and the run methods report it with exit
// code 2.
Runtime::Runtime(RuntimeOptions options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {
  RegularFile::ignoreFileSizeSignal();
  if (!options_.replay.empty()) {
    // The recorded run's seed, frame length and first scene make the replay the same run.
    InputRecording::Header header;
    if (recording_.load(options_.replay, header, recordingError_)) {
      options_.seed = header.seed;
      options_.frameTime = header.frameTime;
      // Makes a windowed replay step by the recorded frame length instead of the time that really
      // passed.
      options_.frameTimeGiven = true;
      options_.scene = header.scene;
    }
  }
  EngineConfig config;
  config.assetsDir = options_.assetsDir;
  config.seed = options_.seed;
  config.headless = options_.headless;
  // A scene check touches no data folder, so it can run beside a game. prefs_ then stays null,
  // which is why it is tested further down before the bindings are loaded.
  if (!options_.checkScenes) {
    config.dataDir = resolveDataDir(options_.dataDir);
    std::error_code ec;
    // A file there would let a whole level be played before the first save says it cannot be made.
    if (std::filesystem::exists(config.dataDir, ec) && !std::filesystem::is_directory(config.dataDir, ec)) {
      startError_ = "the data folder " + config.dataDir.string() + " is not a folder; --data-dir names a folder";
      return;
    }
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) Log::error("cannot create the data folder " + config.dataDir.string() + ": " + ec.message());
    // Before anything is written there: a second game must leave the first one's files alone.
    dataLock_ = DataFolderLock(config.dataDir);
    if (dataLock_.state() == DataFolderLock::State::InUse) {
      startError_ = dataLock_.problem() + "; one game at a time can use a data folder (--data-dir picks another)";
      return;
    }
    Log::setFile(config.dataDir / "convoy.log");
    // A folder that cannot be locked is no reason to refuse the game, unlike one in use. The
    // warning comes after setFile so that it lands in the log file.
    if (dataLock_.state() == DataFolderLock::State::Unlocked) Log::warning("data folder not locked: " + dataLock_.problem());
    prefs_ = std::make_unique<PreferenceStore>(config.dataDir / "prefs");
    Log::info("assets " + config.assetsDir.string());
  }
  engine_ = std::make_unique<Engine>(config);
  // The engine gets plain pointers to the preferences and the physics world; this object owns both
  // and must keep them until the engine is gone.
  engine_->setPrefs(prefs_.get());
  physics_ = createPhysicsWorld();
  engine_->setPhysics(physics_.get());
  if (hooks_.registerTypes) hooks_.registerTypes(engine_->types());
  engine_->setBuildScenes(readBuildScenes(config.assetsDir));
  pointer_ = std::make_unique<UiPointer>(*engine_);
  gamepad_ = std::make_unique<GamepadMapper>(*engine_, *pointer_);
  if (prefs_) ControlBindings::load(*prefs_).applyTo(engine_->input());
  // startRecording stands last in the condition, so the file is emptied only when a recording is
  // really wanted: never during a replay or after an error.
  if (!options_.record.empty() && options_.replay.empty() && recordingError_.empty() &&
      recording_.startRecording(options_.record, options_.seed, options_.frameTime, options_.scene, recordingError_)) {
    // An input the game makes during a frame (the autopilot, at the frame's end) counts for the
    // next frame, where it is fed in again.
    auto note = [this](const std::string& line) { recording_.input(frameNo_ + (inFrame_ ? 1 : 0), line); };
    // Keys and pointers report to the same function, so the file keeps the order in which they
    // came.
    engine_->input().recorder = note;
    pointer_->recorder = note;
  }
}

// Called before each frame. Returns 0 to go on, 1 when the replay has gone apart from the
// recording, and -1 when it has reached the end.
int Runtime::recordingStep() {
  if (!options_.replay.empty()) {
    std::string divergence;
    // The lines of the end frame are still fed in, because the last check is among them. A
    // recording that ended at 300 plays frames 0 to 299, compares the state after them and stops.
    if (frameNo_ >= recording_.endFrame()) {
      if (!recording_.replayFrame(frameNo_, *engine_, *pointer_, divergence)) {
        std::printf("replay: %s\n", divergence.c_str());
        return 1;
      }
      std::printf("replay: followed the recording to its end at frame %lld, %s\n", static_cast<long long>(frameNo_),
                  InputRecording::checkText(*engine_).c_str());
      return -1;
    }
    if (!recording_.replayFrame(frameNo_, *engine_, *pointer_, divergence)) {
      std::printf("replay: %s\n", divergence.c_str());
      Log::error("replay: " + divergence);
      return 1;
    }
  } else if (!options_.record.empty()) {
    recording_.beforeFrame(frameNo_, *engine_);
  }
  return 0;
}

// Passes rc through unless the recording could not be written, which turns even a passed run into
// exit code 2. Runs that record nothing, and replays, keep their code.
int Runtime::finishRecording(int rc) {
  if (options_.record.empty() || !options_.replay.empty()) return rc;
  // Taken off before the file is closed, so that what happens to the pointers afterwards, such as
  // cancelAll at the end of a windowed run, is not noted.
  engine_->input().recorder = nullptr;
  pointer_->recorder = nullptr;
  std::string error;
  if (recording_.finish(frameNo_, *engine_, error)) return rc;
  Log::error(error);
  std::cerr << "convoy: " << error << "\n";
  return 2;
}

// Takes things down against the order of construction: the gamepad mapper was given the pointer
// and the engine, and the pointer the engine. After an early return of the constructor these are
// null and the resets do nothing. The log file goes last, so that messages from the teardown still
// reach it.
Runtime::~Runtime() {
  gamepad_.reset();
  pointer_.reset();
  engine_.reset();  // objects go before the services they use
  Log::setFile({});
}

// Returns an empty name with error set when there is no such scene. Either way of naming a scene,
// by number or by name, must lead to an existing file.
std::string Runtime::firstSceneName(std::string& error) const {
  std::string name = options_.scene;
  int index = -1;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  // Only a text that is a number to its last character is an index: "3" is build index 3, "3b" is
  // a name. A scene whose name is all digits can therefore not be chosen by that name.
  if (ec == std::errc() && p == name.data() + name.size()) {
    auto byIndex = engine_->sceneNameForIndex(index);
    if (!byIndex) {
      error = "no scene with build index " + std::to_string(index);
      return {};
    }
    name = *byIndex;
  }
  if (!std::filesystem::exists(engine_->scenePath(name))) {
    error = "no scene named \"" + name + "\"";
    return {};
  }
  return name;
}

// An error is dropped here on purpose of order: startScene looks the name up again and reports it.
void Runtime::prepareFirstScene() {
  std::string error;
  if (std::string name = firstSceneName(error); !name.empty()) engine_->prepareScene(name);
}

int Runtime::startScene() {
  std::string error;
  std::string name = firstSceneName(error);
  if (name.empty()) {
    std::cerr << "convoy: " << error << "\n";
    return 2;
  }
  // The hook runs once the name is known to be good but before the scene loads, so what it sets up
  // is there for the scene's objects.
  if (hooks_.onStart) hooks_.onStart(*engine_);
  if (!engine_->loadSceneNow(name)) {
    std::cerr << "convoy: scene \"" << name << "\" cannot be loaded\n";
    return 2;
  }
  return 0;
}

namespace {

/// Pointer commands for scripts, in screen pixels: "tap X Y" clicks there; "pointer down|move|up
/// X Y [ID]" drives one pointer step by step (sliders, joysticks).
ScriptRunner::Extension pointerCommands(UiPointer& pointer) {
  // False means the command is none of these; true means it was dealt with, also when ctx.error
  // says it was malformed. The pointer is held by reference and must live as long as commands can
  // run.
  return [&pointer](ScriptRunner::CommandContext& ctx) {
    const auto& w = ctx.words;
    if (w.empty() || (w[0] != "tap" && w[0] != "pointer")) return false;
    bool tap = w[0] == "tap";
    // Where X stands: "tap 480 452" has it at word 1, "pointer down 480 452 3" at word 2, with the
    // id 3 at word 4.
    std::size_t first = tap ? 1 : 2;
    if ((tap && w.size() != 3) || (!tap && (w.size() < 4 || w.size() > 5))) {
      ctx.error = tap ? "tap X Y" : "pointer down|move|up X Y [ID]";
      return true;
    }
    auto x = parseFloat(w[first]), y = parseFloat(w[first + 1]);
    // Without an id the pointer is 0, and a tap is always pointer 0. An id that is no number
    // leaves this empty and is refused below.
    auto id = !tap && w.size() == 5 ? parseFloat(w[4]) : std::optional<float>(0.0f);
    if (!x || !y || !id) {
      ctx.error = "bad pointer position or id";
      return true;
    }
    Vector2 at{*x, *y};
    int pid = static_cast<int>(*id);
    if (tap) {
      // Both halves come with no frame between them; a script that needs the pointer held for a
      // while uses the pointer command.
      pointer.down(pid, at);
      pointer.up(pid, at);
    } else if (w[1] == "down") {
      pointer.down(pid, at);
    } else if (w[1] == "move") {
      pointer.move(pid, at);
    } else if (w[1] == "up") {
      pointer.up(pid, at);
    } else {
      ctx.error = "pointer down|move|up X Y [ID]";
    }
    return true;
  };
}

}  // namespace

// Leaves runner null and returns 0 when no script was asked for; 2 means the script could not be
// read. The stream belongs to the caller, who must keep it as long as the runner that reads from
// it.
int Runtime::makeScriptRunner(std::istringstream& scriptFile, std::unique_ptr<ScriptRunner>& runner, WindowBackend* window) {
  if (options_.script.empty()) return 0;
  bool fromStdin = options_.script == "-";
  if (!fromStdin) {
    // Read whole, so that no descriptor stays open and a folder or /dev/zero is an error, not an
    // empty script that passes or one that never ends.
    RegularFile::Contents text = RegularFile::read(options_.script, kMaxScriptBytes);
    if (!text.read()) {
      std::cerr << "convoy: cannot read script " << options_.script << ": " << text.error << "\n";
      return 2;
    }
    scriptFile.str(std::move(text.bytes));
  }
  runner = std::make_unique<ScriptRunner>(*engine_, fromStdin ? std::cin : scriptFile, options_.script, fromStdin,
                                          std::cout);
  if (hooks_.extendScripts) hooks_.extendScripts(*engine_, *runner);
  runner->addExtension(pointerCommands(*pointer_));
  // "focus lost": the window goes to the background, as far as the game can tell.
  runner->addExtension([this](ScriptRunner::CommandContext& ctx) {
    if (ctx.words.size() != 2 || ctx.words[0] != "focus" || ctx.words[1] != "lost") return false;
    // With pausing in the background switched off, the command is accepted and changes nothing.
    if (WindowSettings::load(engine_->prefs()).pauseInBackground) engine_->input().loseFocus();
    return true;
  });
  if (window) window->addScriptCommands(*runner);
  addGamepadScriptCommands(*engine_, *gamepad_, *runner);
  // Measurements start where the script says, so that loading a level is not counted as play.
  runner->addExtension([this](ScriptRunner::CommandContext& ctx) {
    if (ctx.words.empty() || ctx.words[0] != "frame-stats") return false;
    if (ctx.words.size() != 2 || ctx.words[1] != "start") {
      ctx.error = "frame-stats start";
    } else {
      // Both are restarted together, because the processor time since this point is later divided
      // by the number of frames since this point.
      frameMillis_.clear();
      cpuStartMillis_ = processorMillis();
    }
    return true;
  });
  Log::startCapture();  // scripts can expect log lines
  return 0;
}

// Translates the runner's status for the loops: 0 plays a frame, -1 ends a passed script, 1 is a
// failed expectation and 2 a script that is itself wrong.
int Runtime::scriptStep(ScriptRunner& runner) {
  ScriptRunner::Status status = runner.beforeFrame();
  if (status == ScriptRunner::Status::RunFrame) return 0;
  if (status == ScriptRunner::Status::Passed) return -1;
  std::cerr << (status == ScriptRunner::Status::Failed ? "FAILED " : "SCRIPT ERROR ") << runner.message() << "\n";
  return status == ScriptRunner::Status::Failed ? 1 : 2;
}

// The script is set up before the scene starts, so that log lines from loading the first scene can
// already be captured for it.
int Runtime::runHeadless() {
  std::istringstream scriptFile;
  std::unique_ptr<ScriptRunner> runner;
  if (int rc = makeScriptRunner(scriptFile, runner); rc != 0) return rc;
  if (!recordingError_.empty()) {
    std::cerr << "convoy: " << recordingError_ << "\n";
    return 2;
  }
  if (int rc = startScene(); rc != 0) return rc;

  bool replaying = !options_.replay.empty();
  // Scripts and replays end by themselves, so only a plain run gets the default of 10 seconds. A
  // limit given in the options holds for all of them.
  double limit = options_.seconds.value_or(runner || replaying ? 1e300 : 10.0);
  for (;;) {
    if (runner) {
      int rc = scriptStep(*runner);
      if (rc == -1) break;
      if (rc != 0) {
        // A failed script still closes its recording properly, so that the failure can be
        // replayed.
        rc = finishRecording(rc);
        printFrameStats();
        return rc;
      }
    }
    // The small margin lets a sum of frame times that stops a rounding error short of the limit
    // count as having reached it; otherwise one more frame would be played.
    if (engine_->time().unscaledTime() + 1e-9 >= limit || engine_->quitRequested()) break;
    if (int rc = recordingStep(); rc != 0) {
      if (rc == -1) break;
      // Only a replay gives a code here, and a replay writes no recording, so there is nothing to
      // finish.
      return rc;
    }
    auto begin = std::chrono::steady_clock::now();
    // Outside inFrame_, so input the gamepad makes is noted for the frame about to be played and
    // not for the next one.
    gamepad_->step(options_.frameTime);
    inFrame_ = true;
    engine_->frame(options_.frameTime);
    inFrame_ = false;
    ++frameNo_;
    prefs_->syncIfDue(kPrefsSyncAfter);
    auto end = std::chrono::steady_clock::now();
    if (options_.frameStats) frameMillis_.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    if (runner) runner->afterFrame();
  }
  int rc = finishRecording(0);
  printFrameStats();
  return rc;
}

int Runtime::runWindowed(WindowBackend& window) {
  if (int rc = beginWindowed(window); rc != 0) return rc;
  for (;;) {
    if (std::optional<int> rc = windowedFrame()) return *rc;
  }
}

// Returns 2 when there is nothing to run. A scene that fails to start is different: the window is
// open by then, so the code is kept in windowRc_ and the first windowedFrame closes everything in
// the usual way.
int Runtime::beginWindowed(WindowBackend& window) {
  if (!recordingError_.empty()) {
    std::cerr << "convoy: " << recordingError_ << "\n";
    return 2;
  }
  if (int rc = makeScriptRunner(windowScript_, windowRunner_, &window); rc != 0) return rc;
  if (!window.open(*engine_, *pointer_)) {
    std::cerr << "convoy: the window cannot be opened (see the log); --headless plays without one\n";
    return 2;
  }
  window_ = &window;
  if (windowRunner_) {
    windowRunner_->addExtension([&window](ScriptRunner::CommandContext& ctx) {
      if (ctx.words.empty() || ctx.words[0] != "screenshot") return false;
      if (ctx.words.size() != 2) {
        ctx.error = "screenshot FILE";
      } else if (std::string error; !window.screenshot(ctx.words[1], error)) {
        ctx.error = error;
      }
      return true;
    });
  }
  // Done before the scene starts, so that its objects find the real screen size in the GUI and not
  // a default.
  sizeUpWindow();
  windowRc_ = startScene();
  // The focus mark is drawn into the GUI before the window renders, so it is part of the same
  // picture; present in windowedFrame then shows it.
  engine_->setAfterGui([this] {
    gamepad_->drawFocus(engine_->gui());
    window_->render();
  });
  // Set after the scene has loaded, so that the loading time does not count as the first frame's
  // length.
  windowLast_ = std::chrono::steady_clock::now();
  return 0;
}

// Repeated every frame to follow a resized window. The GUI and the pointer must have the same
// size, or presses would miss what is drawn.
void Runtime::sizeUpWindow() {
  Vector2 size = window_->screenSize();
  engine_->gui().setScreenSize(size.x, size.y);
  pointer_->setScreenSize(size);
}

// Gives no value while the run goes on and the exit code once it is over; later calls return the
// same code. Every reason to stop only clears playing, so all of them pass through the one
// clean-up at the bottom.
std::optional<int> Runtime::windowedFrame() {
  if (!window_) return windowRc_;
  // A frame that took longer than this (a stall, a window drag) counts as this long, so that the
  // game does not leap ahead.
  constexpr double kLongestFrame = 0.1;
  double limit = options_.seconds.value_or(1e300);
  bool playing = windowRc_ == 0;
  if (playing && windowRunner_) {
    int rc = scriptStep(*windowRunner_);
    if (rc != 0) {
      windowRc_ = rc == -1 ? 0 : rc;
      playing = false;
    }
  }
  if (playing && (engine_->time().unscaledTime() + 1e-9 >= limit || engine_->quitRequested())) playing = false;
  auto begin = std::chrono::steady_clock::now();
  float dt = 0;
  // Polled before the recording step, so that the events are noted under this frame's number,
  // ahead of its check.
  if (playing && !window_->pollEvents()) playing = false;
  if (playing) {
    if (engine_->input().keyDown(Key::F12)) saveScreenshot(*window_, engine_->config().dataDir);
    sizeUpWindow();
    // Measured from start to start, so it holds the whole previous frame with its present. A stall
    // of 0.25 s gives a dt of 0.1, unless a fixed frame time was given, which ignores the clock.
    double real = std::chrono::duration<double>(begin - windowLast_).count();
    windowLast_ = begin;
    dt = options_.frameTimeGiven ? options_.frameTime : static_cast<float>(std::min(real, kLongestFrame));
    if (int step = recordingStep(); step != 0) {
      // The other value, -1, is a replay that reached its end, which leaves the exit code at 0.
      if (step == 1) windowRc_ = 1;
      playing = false;
    }
  }
  if (playing) {
    gamepad_->step(dt);
    inFrame_ = true;
    engine_->frame(dt);
    inFrame_ = false;
    ++frameNo_;
    prefs_->syncIfDue(kPrefsSyncAfter);
    window_->present();
    auto end = std::chrono::steady_clock::now();
    // Unlike the headless figure, this one includes polling, the recording step and present, so
    // waiting for the screen counts too.
    if (options_.frameStats) frameMillis_.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    if (windowRunner_) windowRunner_->afterFrame();
    return std::nullopt;
  }
  // The recording is finished first, while the scene is still there for the last check. The GUI
  // hook has to go before window_ becomes null, since it draws through it.
  int rc = finishRecording(windowRc_);
  engine_->setAfterGui({});
  pointer_->cancelAll();
  window_->close();
  window_ = nullptr;
  windowRunner_.reset();
  printFrameStats();
  windowRc_ = rc;
  return rc;
}

// Processor time of the whole process in milliseconds: 2 s and 500,000,000 ns give 2500. Only
// differences between two calls are of use.
double Runtime::processorMillis() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void Runtime::printFrameStats() const {
  if (!options_.frameStats) return;
  std::vector<double> sorted = frameMillis_;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double m : sorted) sum += m;
  double avg = sorted.empty() ? 0 : sum / static_cast<double>(sorted.size());
  // The value at 95 hundredths of the sorted list: of 200 frames the one at index 190, of 10
  // frames the one at index 9, which is the longest.
  double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  double max = sorted.empty() ? 0 : sorted.back();
  // Frames a player sees as a hitch: longer than two refreshes of a 60 Hz screen.
  constexpr double kHitchMillis = 33.0;
  std::size_t hitches = static_cast<std::size_t>(
      std::count_if(sorted.begin(), sorted.end(), [&](double m) { return m > kHitchMillis; }));
  // The processors' time (every thread of the game and the driver) per frame: on a shared machine
  // it moves less than the frame times with what else runs.
  double cpu = (processorMillis() - cpuStartMillis_) / static_cast<double>(std::max<std::size_t>(sorted.size(), 1));
  std::printf("frame-stats frames=%zu avg_ms=%.3f p95_ms=%.3f max_ms=%.3f over_33ms=%zu cpu_ms=%.3f\n", sorted.size(), avg,
              p95, max, hitches, cpu);
}

// With files named in the options only those are checked; otherwise all scenes of the folder,
// after the build list. A fault in the build list ends the check at once, while faults in scene
// files are counted to the end. Returns 1 for any problem and 0 for none.
int Runtime::checkScenes() {
  std::vector<std::filesystem::path> files = options_.checkFiles;
  if (files.empty()) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(options_.assetsDir / "scenes", ec)) {
      if (entry.path().extension() == ".json" && entry.path().filename() != "build.json") files.push_back(entry.path());
    }
    // A folder is listed in no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& name : engine_->buildScenes()) {
      // The name is checked before a path is made from it, so a malformed one is reported as such
      // and not as a missing file.
      if (std::string problem = AssetPath::problem(name); !problem.empty()) {
        std::cout << (options_.assetsDir / "scenes" / "build.json").string() << ": scene " << name
                  << " of the build list is " << problem << "\n";
        return 1;
      }
      if (!std::filesystem::exists(engine_->scenePath(name))) {
        std::cout << (options_.assetsDir / "scenes" / "build.json").string() << ": scene " << name
                  << " of the build list has no file\n";
        return 1;
      }
    }
  }
  std::size_t problems = 0;
  for (const auto& file : files) {
    RegularFile::Contents text = RegularFile::read(file, SceneLoader::kMaxFileBytes);
    if (!text.read()) {
      std::cout << file.string() << ": cannot be read: " << text.error << "\n";
      ++problems;
      continue;
    }
    SceneReport report;
    auto scene = SceneLoader::parse(*engine_, file.stem().string(), -1, text.bytes, file.string(), report);
    if (scene) {
      // The game's own checks need a parsed scene, and add their issues to the report the loader
      // has already filled.
      for (const auto& check : hooks_.sceneChecks) check(*engine_, *scene, file.string(), report);
    }
    for (const auto& issue : report.issues) std::cout << issue.text() << "\n";
    // Counts issues, not files: one scene with three issues adds 3, and an unreadable file adds 1.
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
