#pragma once
// A small game world for tests of the services: an engine with the game's types, a preference
// store and the local outside services, all in one data folder. A second world on the same folder
// is the next start of the app.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "EngineTestSupport.h"
#include "platform/core/Engine.h"
#include "app/GameTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "services/AdsUtility.h"
#include "state/GameConstants.h"

namespace servicestest {

class GameWorld {
 public:
  explicit GameWorld(const std::filesystem::path& dataDir, bool headless = true)
      : prefs_(std::make_unique<engine::PreferenceStore>(dataDir / "prefs")) {
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = dataDir;
    config.headless = headless;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->setPrefs(prefs_.get());
    registerGameTypes(engine_->types());
    engine_->setServices(std::make_unique<engine::Services>(engine_->config()));
    // The statics live for one run of the app; each world is a fresh start.
    convoy::AdsUtility::ad_Counter = 0;
  }

  engine::Engine& engine() { return *engine_; }
  engine::PreferenceStore& prefs() { return *prefs_; }
  engine::Services& services() { return *engine_->services(); }

  /// Loads scene JSON under `name` and runs its first frame.
  bool load(std::string_view name, std::string_view json) {
    if (!engine_->loadSceneFromText(name, json)) return false;
    frames(1);
    return true;
  }
  void frames(int n, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->frame(seconds);
  }
  /// Lets `seconds` of real time pass in frames of 1/60 s.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  /// Advert entries of this run with this kind, as JSON text, one per element.
  std::vector<std::string> adverts(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : engine_->services()->advertLog().entries()) {
      if (e.value("kind", std::string()) == kind) out.push_back(e.dump());
    }
    return out;
  }

 private:
  // The store outlives the engine: objects read and write it until they are gone.
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::Engine> engine_;
};

/// Placements of the interstitials asked for in this run, in order.
inline std::vector<int> interstitialPlacements(engine::Services& services) {
  std::vector<int> out;
  for (const auto& e : services.advertLog().entries()) {
    if (e.value("kind", std::string()) == "interstitial") out.push_back(e.value("placement", -1));
  }
  return out;
}

}  // namespace servicestest
