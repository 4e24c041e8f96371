#pragma once
// The save record as one line of JSON, for people and tools: members in declaration order, a null
// array or entry as null.

#include <optional>
#include <string>
#include <string_view>

#include "state/GameData.h"

namespace convoy {

/// What parsing the JSON form gave: a record, or why there is none.
struct GameDataJsonResult {
  std::optional<GameData> record;
  std::string error;
};

/// Converts between a GameData and its JSON form.
class GameDataJson {
 public:
  /// One line without a trailing newline.
  static std::string toJson(const GameData& data);

  /// Accepts exactly the members of the record (in any order, each once) with values of their
  /// types; anything else is refused with a message naming the first problem.
  static GameDataJsonResult fromJson(std::string_view text);
};

}  // namespace convoy
