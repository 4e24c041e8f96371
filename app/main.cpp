// convoy: the game, in a window (or headless with --headless).

#include <cctype>
#include <future>
#include <iostream>

#include "app/GameTypes.h"
#include "levelplay/Autopilot.h"
#include "platform/core/Log.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowLibrary.h"
#ifdef CONVOY_WEB_PAGE
#include "platform/web/WebWindow.h"
#endif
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
    std::cout << engine::runtimeHelp();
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
#ifndef CONVOY_WEB_PAGE
  if (!options.headless && !options.checkScenes) {
    if (std::string problem = engine::WindowLibrary::displayProblem(); !problem.empty()) {
      std::cerr << "convoy: " << problem << "; --headless plays without a window\n";
      return 2;
    }
  }
  // The window's libraries load on a thread of their own while the game starts, and only for a
  // run that shows a window.
  std::future<engine::WindowLibrary::Loaded> backend;
  if (!options.headless && !options.checkScenes) backend = std::async(std::launch::async, engine::WindowLibrary::load);
#endif

  engine::GameHooks hooks = gameHooks();
#ifdef CONVOY_DEV_SCENES
  // The developers' scenes (demo, benchmark town) play in the same program as the game.
  hooks.registerTypes = [](engine::TypeRegistry& registry) {
    registerGameTypes(registry);
    registerDevSceneTypes(registry);
  };
#endif
  if (options.autopilot) {
    hooks.onStart = [start = hooks.onStart](engine::Engine& engine) {
      if (start) start(engine);
      convoy::Autopilot::instance(engine).setOn(true);
    };
  }
  // On the heap: in a web page, play goes on after main has returned.
  auto runtime = std::make_unique<engine::Runtime>(options, std::move(hooks));
  if (const std::string& refused = runtime->startError(); !refused.empty()) {
    std::cerr << "convoy: " << refused << "\n";
#ifndef CONVOY_WEB_PAGE
    // In the window the player may not see a terminal: the same words in a dialog.
    if (!options.headless && !options.checkScenes) {
      std::string error;
      std::string text = refused;
      // Two sentences in a dialog: what is wrong, and what to do.
      auto capital = [&](std::size_t at) { text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at]))); };
      if (std::size_t cut = text.find("; "); cut != std::string::npos && cut + 2 < text.size()) {
        text.replace(cut, 2, ".\n\n");
        capital(cut + 3);
      }
      if (!text.empty()) capital(0);
      if (auto window = engine::WindowLibrary::open(backend.get(), options, error)) window->showMessage("Convoy", text + ".");
    }
#endif
    return 2;
  }
  if (options.checkScenes) return runtime->checkScenes();
  if (options.headless) return runtime->runHeadless();
#ifdef CONVOY_WEB_PAGE
  return engine::playInPage(std::move(runtime), options);
#else
  std::string error;
  // The first scene is built while the window's libraries are still loading.
  runtime->prepareFirstScene();
  std::unique_ptr<engine::WindowBackend> window = engine::WindowLibrary::open(backend.get(), options, error);
  if (!window) {
    engine::Log::error("window: " + error);
    std::cerr << "convoy: " << error << "; --headless plays without a window\n";
    return 2;
  }
  return runtime->runWindowed(*window);
#endif
}
