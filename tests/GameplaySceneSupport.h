#pragma once
// The gameplay scene's data as the generator wrote it, for tests that take a vehicle's tuning
// from there rather than restating it.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace scenetest {

/// assets/scenes/Level1.json, parsed once.
inline const nlohmann::json& gameplayScene() {
  static const nlohmann::json scene = [] {
    std::ifstream in(CONVOY_SOURCE_DIR "/assets/scenes/Level1.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }();
  return scene;
}

/// The object at `path` (names from a root), or null.
inline const nlohmann::json* findObject(const nlohmann::json& objects, const std::string& path) {
  std::string head = path.substr(0, path.find('/'));
  for (const nlohmann::json& o : objects) {
    if (o.value("name", "") != head) continue;
    if (head.size() == path.size()) return &o;
    if (o.contains("children")) return findObject(o["children"], path.substr(head.size() + 1));
  }
  return nullptr;
}

inline const nlohmann::json& sceneObject(const std::string& path) {
  const nlohmann::json* found = findObject(gameplayScene()["objects"], path);
  if (!found) throw std::runtime_error("no " + path + " in the gameplay scene");
  return *found;
}

/// The component of `type` on a scene object.
inline const nlohmann::json& componentOf(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  throw std::runtime_error("no " + type + " on " + object.value("name", "?"));
}

}  // namespace scenetest
