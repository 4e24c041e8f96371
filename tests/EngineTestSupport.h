#pragma once
// A small engine for unit tests, with a probe component that records what the engine calls.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace enginetest {

inline engine::EngineConfig testConfig() {
  engine::EngineConfig c;
  c.assetsDir = CONVOY_SOURCE_DIR "/assets";
  return c;
}

/// Records each hook it receives into a shared journal, as "name:hook".
class Probe : public engine::Component {
  CONVOY_COMPONENT(Probe)
  static void describe(engine::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label).field("other", &Probe::other).field("count", &Probe::count);
    t.op("Poke", &Probe::poke).op("Add", &Probe::add);
  }

  std::string label = "probe";
  engine::Ref<engine::GameObject> other;
  int32_t count = 0;
  std::vector<std::string>* journal = nullptr;

  void note(const std::string& hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
  void poke() { note("poke"); }
  void add(int32_t n) { count += n; }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void onDisable() override { note("onDisable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onGui() override { note("onGui"); }
  void onDestroy() override { note("onDestroy"); }
};

/// Silences and captures the log for the lifetime of a test.
struct QuietLog {
  QuietLog() {
    engine::Log::setQuiet(true);
    engine::Log::startCapture();
  }
  ~QuietLog() {
    engine::Log::stopCapture();
    engine::Log::setQuiet(false);
  }
  bool contains(const std::string& text) const {
    for (const auto& l : engine::Log::captured()) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace enginetest
