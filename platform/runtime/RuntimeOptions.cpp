/*
 * Turns the command line into a RuntimeOptions value or a single message that says what is wrong,
 * supplies the usage and help texts, and picks the data folder. Parsing is one pass from left to
 * right that ends at the first bad argument; an option given twice keeps its last value. Pairs of
 * options that exclude each other are compared after the pass, so their order does not matter.
 * Nothing is printed or created here: the caller acts on what comes back.
 */
#include "platform/runtime/RuntimeOptions.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/TextFormat.h"

namespace engine {
namespace {

// Both numbers must fill their whole part of the text: "960x640" gives 960 and 640, while "960x",
// "x640", "960 x640" and "960x640px" give nothing.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  // The first x divides. A second one, as in "960x640x2", lands in the height part and is refused
  // there.
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  std::string_view ws = text.substr(0, x), hs = text.substr(x + 1);
  auto [pw, ew] = std::from_chars(ws.data(), ws.data() + ws.size(), w);
  auto [ph, eh] = std::from_chars(hs.data(), hs.data() + hs.size(), h);
  // from_chars stops at the first character that is no digit without calling it an error, so the
  // end pointers must be compared too. A number too large for an int shows in the error code.
  if (ew != std::errc() || eh != std::errc() || pw != ws.data() + ws.size() || ph != hs.data() + hs.size()) {
    return std::nullopt;
  }
  // The bounds themselves are allowed: 480x320 and 8192x8192 pass, 479x320 does not. Negative
  // numbers get through from_chars and are stopped here.
  if (w < kLeastWindowWidth || h < kLeastWindowHeight || w > 8192 || h > 8192) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace

// runtimeHelp() starts with this text, so a new option needs its place in the synopsis here and
// its explanation there.
std::string runtimeUsage() {
  return "usage: convoy [--headless] [--scene NAME|INDEX] [--seconds N] [--script FILE|-] [--seed N]\n"
         "              [--frame-time SECONDS] [--data-dir DIR] [--assets DIR] [--frame-stats]\n"
         "              [--window-size WIDTHxHEIGHT] [--quality low|medium|high] [--autopilot]\n"
         "              [--record FILE] [--replay FILE]\n"
         "       convoy --check-scenes [--assets DIR] [SCENE_FILE...]\n"
         "       convoy --version\n"
         "       convoy --help\n";
}

// The numbers are written out by hand: 480x320 repeats the window's least size, 960x640 and the
// seed 1 repeat the initial values in RuntimeOptions. A change to those does not reach the help by
// itself.
std::string runtimeHelp() {
  return runtimeUsage() +
         "\n"
         "Convoy, an army driver game: transport missions against the clock and shooting missions\n"
         "on foot. Without options it opens its window and plays from the splash video.\n"
         "\n"
         "Options:\n"
         "  --window-size WxH   the window's size for this run (at least 480x320; the size kept\n"
         "                      from the last run otherwise, 960x640 at first)\n"
         "  --quality Q         the picture: low (lit per corner), medium (lit per pixel) or\n"
         "                      high (with the sun's shadows); kept for the next runs\n"
         "  --data-dir DIR      the data folder to keep the game's files in (see below)\n"
         "  --assets DIR        the game's assets (found beside the program otherwise)\n"
         "  --headless          plays without a window or sound, for scripts and checks\n"
         "  --scene NAME|INDEX  starts in this scene, by name or build index (0, the splash)\n"
         "  --seconds N         stops after N seconds (headless without a script: 10)\n"
         "  --script FILE|-     plays a playtest script (- reads standard input)\n"
         "  --seed N            the seed of the game's random numbers (1)\n"
         "  --frame-time S      every frame is S seconds long, so a run draws the same frames\n"
         "  --frame-stats       prints the frame times and processor time at the end\n"
         "  --autopilot         the game drives the transport level picked by itself\n"
         "  --record FILE       records every input of the run, to play it again\n"
         "  --replay FILE       plays a recorded run again and checks it ends the same\n"
         "  --check-scenes      checks the scene files (all of the assets, or those named)\n"
         "  --version           prints the version\n"
         "  --help, -h          prints this help\n"
         "\n"
         "The data folder, DIR of --data-dir, else $XDG_DATA_HOME/convoy, else\n"
         "~/.local/share/convoy, holds:\n"
         "  prefs, prefs.journal             the settings, the window's size and place\n"
         "  Data/GameData                    the save file: progress, experience and coins\n"
         "  convoy.log                       the log (convoy.log.1 before it)\n"
         "  adverts.jsonl, analytics.jsonl   what the local advert and analytics services did\n"
         "\n"
         "Controls: arrows or WASD drive, Space is the hand-brake; the helicopter climbs with\n"
         "Space, descends with C and turns with Q and E; on foot the mouse looks, the left button\n"
         "fires, the right one aims, R reloads and Q switches weapons. Escape is back (it pauses a\n"
         "level); F11 or Alt+Enter switches full screen. A game controller plays everything too.\n"
         "Settings, then Controls, shows them all.\n"
         "\n"
         "Exit status: 0 when the game ends or a script passes, 1 when a script fails or a replay\n"
         "goes another way, 2 for a wrong command line or when the game cannot start (no display:\n"
         "use --headless, or SDL_VIDEODRIVER=offscreen to draw without one; no assets; a scene\n"
         "that cannot be loaded).\n";
}

// `args` must not hold the program's own name: the loop starts at index 0 and would refuse it as
// an unknown argument.
std::variant<RuntimeOptions, std::string> parseRuntimeOptions(const std::vector<std::string>& args) {
  RuntimeOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it, so the loop does not read it again as an
    // option. A leading dash is no obstacle, which `--script -` relies on. At the end of the list
    // `out` stays as it was.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Fresh for each argument, so that a missing value appears as "" in a message and not as the
    // value of an earlier option.
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return "--record needs a file to write";
      o.record = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return "--replay needs a recording";
      o.replay = v;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--check-scenes") {
      o.checkScenes = true;
    } else if (a == "--scene") {
      // `o.scene` starts as "0", so a missing value is noticed by value() returning false; the
      // empty() test catches an empty argument.
      if (!value(o.scene) || o.scene.empty()) return "--scene needs a scene name or build index";
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return "--script needs a file (or - for standard input)";
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return "--assets needs a folder";
      o.assetsDir = v;
    } else if (a == "--seconds") {
      auto f = value(v) ? parseSeconds(v) : std::nullopt;
      if (!f) return "--seconds needs a number of seconds from 0 to " + formatFloat(kLongestSeconds) + ", not \"" + v + "\"";
      o.seconds = *f;
    } else if (a == "--frame-time") {
      auto f = value(v) ? parseSeconds(v) : std::nullopt;
      // Shorter frames than a tenth of a millisecond would make --seconds take for ever.
      if (!f || *f < 1e-4 || *f > 1) return "--frame-time needs seconds from 0.0001 to 1, not \"" + v + "\"";
      o.frameTime = static_cast<float>(*f);
      // The value alone cannot tell whether the option was given, since the user may ask for the
      // very length that is the default.
      o.frameTimeGiven = true;
    } else if (a == "--window-size") {
      auto size = value(v) ? parseWindowSize(v) : std::nullopt;
      if (!size) return "--window-size needs WIDTHxHEIGHT of at least " + std::to_string(kLeastWindowWidth) + "x" +
                      std::to_string(kLeastWindowHeight) + " (the window's least size), not \"" + v + "\"";
      o.windowWidth = size->first;
      o.windowHeight = size->second;
      o.windowSizeGiven = true;
    } else if (a == "--quality") {
      auto q = value(v) ? parseRenderQuality(v) : std::nullopt;
      if (!q) return "--quality needs low, medium or high, not \"" + v + "\"";
      o.quality = q;
    } else if (a == "--seed") {
      uint32_t seed = 0;
      bool okValue = value(v);
      // An unsigned from_chars accepts no minus sign, so "-1" is refused, and a number above
      // 4294967295 sets the error code.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (!okValue || ec != std::errc() || p != v.data() + v.size()) return "--seed needs a whole number, not \"" + v + "\"";
      o.seed = seed;
    } else if (o.checkScenes && !a.starts_with("-")) {
      // A bare word counts as a scene file only once --check-scenes has been read: `--check-scenes
      // a.json` collects it, `a.json --check-scenes` ends at a.json as an unknown argument.
      o.checkFiles.emplace_back(a);
    } else {
      return "unknown argument \"" + a + "\"";
    }
  }
  // A replay's inputs are the recorded ones: the autopilot's would be played on top of them.
  if (o.autopilot && !o.replay.empty()) return "--autopilot and --replay do not go together";
  if (!o.record.empty() && !o.replay.empty()) return "--record and --replay do not go together";
  return o;
}

// The folder of the option is taken as it is, while the fallbacks add a folder name of their own:
// XDG_DATA_HOME=/x gives /x/convoy. The folder is not created or tested here.
std::filesystem::path resolveDataDir(const std::filesystem::path& fromOption) {
  if (!fromOption.empty()) return fromOption;
  // A variable that is set but empty counts as unset; otherwise the result would be a relative
  // "convoy".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "convoy";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "convoy";
  }
  // With neither variable set, the folder depends on where the program was started.
  return std::filesystem::current_path() / "convoy-data";
}

}  // namespace engine
