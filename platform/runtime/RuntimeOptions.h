#pragma once
// The command line of `convoy`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/RenderQuality.h"

namespace engine {

/// The window's least size: the interface is laid out for no smaller one.
inline constexpr int kLeastWindowWidth = 480;
inline constexpr int kLeastWindowHeight = 320;

struct RuntimeOptions {
  bool headless = false;              ///< --headless: no window, no audio device.
  std::string scene = "0";            ///< --scene NAME|INDEX: the first scene.
  std::optional<double> seconds;      ///< --seconds N: stop after N seconds of unscaled time.
  std::string script;                 ///< --script FILE (or - for standard input).
  uint32_t seed = 1;                  ///< --seed N: random numbers.
  float frameTime = 1.0f / 60.0f;     ///< --frame-time S: headless frame length in seconds.
  bool frameTimeGiven = false;        ///< --frame-time was given: the window steps by it too.
  int windowWidth = 960;              ///< --window-size WxH: the window's first size.
  int windowHeight = 640;
  bool windowSizeGiven = false;       ///< --window-size was given: it wins over the kept size.
  std::optional<RenderQuality> quality;  ///< --quality low|medium|high: wins over the kept one.
  std::filesystem::path dataDir;      ///< --data-dir DIR (empty: the default folder).
  std::filesystem::path assetsDir;    ///< --assets DIR (empty: the built-in folder).
  bool checkScenes = false;           ///< --check-scenes [FILE...]
  std::vector<std::filesystem::path> checkFiles;
  bool frameStats = false;            ///< --frame-stats
  std::filesystem::path record;       ///< --record FILE: every input of the run, to replay it
  std::filesystem::path replay;       ///< --replay FILE: plays a recorded run again
  bool autopilot = false;             ///< --autopilot: the game plays the transport levels itself
  bool help = false;                  ///< --help
  bool version = false;               ///< --version
};

/// Parses the arguments; returns the options or a message saying what is wrong.
std::variant<RuntimeOptions, std::string> parseRuntimeOptions(const std::vector<std::string>& args);
/// The synopsis, printed after a wrong command line.
std::string runtimeUsage();
/// The whole help of --help: the synopsis, each option, the data folder, the controls in short
/// and the exit status.
std::string runtimeHelp();

/// The data folder: --data-dir, else $XDG_DATA_HOME/convoy, else ~/.local/share/convoy.
std::filesystem::path resolveDataDir(const std::filesystem::path& fromOption);

}  // namespace engine
