#pragma once
// Builds scenes from their data files (JSON, see docs/ARCHITECTURE.md) and reports every problem
// with the file and the object path: unknown component or field, a value of the wrong type, a
// reference that leads nowhere, a missing asset, an event bound to an operation that does not exist.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

class Engine;

struct SceneIssue {
  std::string file;
  std::string object;  ///< Path of the object, or "" for the file as a whole.
  std::string message;
  std::string text() const;
};

struct SceneReport {
  std::vector<SceneIssue> issues;
  /// How many of the issues are values of the wrong type (a name that is not a string, a prefab
  /// that is not an object, a number where a list belongs...): data no scene of ours has, which
  /// the game refuses to play rather than guess around.
  std::size_t wrongTypes = 0;
  bool ok() const { return issues.empty(); }
};

class SceneLoader {
 public:
  /// Bounds on what one scene file may ask for, far above any scene the game has, so that broken
  /// or hostile data is reported instead of exhausting memory or the stack.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
  static constexpr std::size_t kMaxObjects = 50000;
  static constexpr int kMaxObjectDepth = 64;
  static constexpr int kMaxJsonDepth = 256;

  /// Parses `json` into a scene whose objects are built but not yet active. Problems go to
  /// `report`; the scene is still built around them (unknown parts are skipped). Returns null only
  /// when the text is not a scene at all.
  static std::unique_ptr<Scene> parse(Engine& engine, const std::string& name, int buildIndex,
                                      std::string_view json, const std::string& file, SceneReport& report);
};

}  // namespace engine
