/*
 * Sets up the services over two shared logs, moves them on, and offers free functions that reach
 * the device through the current engine.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// An empty path makes ServiceLog keep its entries in memory only.
std::filesystem::path inDataDir(const EngineConfig& config, const char* name) {
  return config.dataDir.empty() ? std::filesystem::path() : config.dataDir / name;
}
}  // namespace

Services::Services(const EngineConfig& config)
    : advertLog_(inDataDir(config, kAdvertsFile)),
      analyticsLog_(inDataDir(config, kAnalyticsFile)),
      device_(advertLog_, config.headless) {
  device_.setAssets(config.assetsDir);
}

// A failed opener found by the device here adds its toast to the advert log, where LocalAdvertCard
// picks it up in lateUpdate().
void Services::update(double now) {
  adverts_.update(now);
  bigBanner_.update();
  device_.update();
}

bool openUrl(std::string_view address) {
  Engine* engine = Engine::current();
  if (!engine || !engine->services()) {
    Log::error("cannot open " + std::string(address) + ": no device services");
    return false;
  }
  return engine->services()->device().openUrl(address);
}

void showToast(const std::string& text) {
  Engine* engine = Engine::current();
  if (!engine || !engine->services()) {
    Log::warning("no device services: toast \"" + text + "\" not shown");
    return;
  }
  engine->services()->device().showToast(text);
}

}  // namespace engine
