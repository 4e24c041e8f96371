// convoy: the game. Without a window yet, it plays headless.

#include <iostream>

#include "platform/GameTypes.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#ifndef CONVOY_SOURCE_DIR
// Must be a string literal, since it is joined to "/assets" at compile time; this fallback makes
// the path relative to the working directory.
#define CONVOY_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = engine::parseRuntimeOptions(args);
  // The parser yields either an error message or the options; an error prints the usage to stderr
  // and exits with 2.
  if (auto* message = std::get_if<std::string>(&parsed)) {
    std::cerr << "convoy: " << *message << "\n" << engine::runtimeUsage();
    return 2;
  }
  engine::RuntimeOptions options = std::get<engine::RuntimeOptions>(parsed);
  if (options.help) {
    std::cout << engine::runtimeUsage();
    return 0;
  }
  if (options.assetsDir.empty()) options.assetsDir = CONVOY_SOURCE_DIR "/assets";

  engine::GameHooks hooks = gameHooks();
  if (!options.headless && !options.checkScenes) {
    std::cout << "convoy: the window is not built yet; running the headless runtime on the demo scene\n";
    options.headless = true;
    // Any scene other than "0" is kept as requested.
    if (options.scene == "0") options.scene = "Demo";
  }
  engine::Runtime runtime(options, std::move(hooks));
  // Scene checking wins when headless is also set.
  if (options.checkScenes) return runtime.checkScenes();
  return runtime.runHeadless();
}
