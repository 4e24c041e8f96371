// convoy: the game, in a window (or headless with --headless).

#include <iostream>

#include "app/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/desktop/DesktopWindow.h"
#ifdef CONVOY_DEV_SCENES
#include "platform/core/TypeRegistry.h"
#include "tests/scenes/DevSceneTypes.h"
#endif

#ifndef CONVOY_INSTALLED_ASSETS
#define CONVOY_INSTALLED_ASSETS "../share/convoy/assets"
#endif
#ifndef CONVOY_VERSION
#define CONVOY_VERSION "0"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = engine::parseRuntimeOptions(args);
  if (auto* message = std::get_if<std::string>(&parsed)) {
    std::cerr << "convoy: " << *message << "\n" << engine::runtimeUsage();
    return 2;
  }
  engine::RuntimeOptions options = std::get<engine::RuntimeOptions>(parsed);
  if (options.help) {
    std::cout << engine::runtimeUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "convoy " CONVOY_VERSION "\n";
    return 0;
  }
  if (options.assetsDir.empty()) {
    std::filesystem::path self = engine::executablePath(argv[0]);
    auto found = engine::findAssetsFolder(self, CONVOY_INSTALLED_ASSETS);
    if (!found) {
      std::cerr << "convoy: the game's assets are not next to " << self.string()
                << " (looked for " CONVOY_INSTALLED_ASSETS " and an assets folder above it); --assets DIR names them\n";
      return 2;
    }
    options.assetsDir = *found;
  }

  engine::DesktopWindow window(options);
  engine::GameHooks hooks = gameHooks();
#ifdef CONVOY_DEV_SCENES
  // The developers' scenes (demo, benchmark town) play in the same program as the game.
  hooks.registerTypes = [](engine::TypeRegistry& registry) {
    registerGameTypes(registry);
    registerDevSceneTypes(registry);
  };
#endif
  engine::Runtime runtime(options, std::move(hooks));
  if (options.checkScenes) return runtime.checkScenes();
  return options.headless ? runtime.runHeadless() : runtime.runWindowed(window);
}
