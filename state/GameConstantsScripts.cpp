/*
 * Adds script commands that set or check the cross-scene constants. The extension matches the
 * leading words and checks their count, then handle() does both jobs, told apart by its `set`
 * argument. Malformed commands fill `error`, while a check that does not hold fills `failure`.
 */
#include "state/GameConstantsScripts.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/runtime/ScriptRunner.h"
#include "state/GameConstants.h"

namespace convoy {
namespace {

using Context = engine::ScriptRunner::CommandContext;

// Returns the address of the flag itself, so handle() can read or write it through one path. Null
// means the name is not a flag, and handle() then tries vehicleNo.
bool* flagNamed(const std::string& name) {
  if (name == "isWatchVideoPlayLevel") return &GameConstants::isWatchVideoPlayLevel;
  if (name == "isTransportLevel") return &GameConstants::isTransportLevel;
  if (name == "isShootingLevel") return &GameConstants::isShootingLevel;
  if (name == "isfromshootingmode") return &GameConstants::isfromshootingmode;
  return nullptr;
}

constexpr const char* kNames = "isWatchVideoPlayLevel, isTransportLevel, isShootingLevel, isfromshootingmode or vehicleNo";

/// Sets (`set`) or compares the constant `name` with `value`.
void handle(Context& ctx, const std::string& name, const std::string& value, bool set) {
  if (bool* flag = flagNamed(name)) {
    // Only these two exact words pass; "1" or "True" is an error, and the flag stays unchanged.
    if (value != "true" && value != "false") {
      ctx.error = name + " is true or false, not \"" + value + "\"";
      return;
    }
    bool v = value == "true";
    if (set) *flag = v;
    else if (*flag != v) ctx.failure = "GameConstants." + name + " is " + (*flag ? "true" : "false");
    return;
  }
  if (name == "vehicleNo") {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // Requires the whole word to be consumed: "3x" parses as 3 but stops at the x and is refused.
    // Out-of-range numbers set `ec`. Negative numbers pass, as no vehicle range is checked here.
    if (ec != std::errc() || end != value.data() + value.size()) {
      ctx.error = "vehicleNo is a number, not \"" + value + "\"";
      return;
    }
    if (set) GameConstants::vehicleNo = v;
    else if (GameConstants::vehicleNo != v) ctx.failure = "GameConstants.vehicleNo is " + std::to_string(GameConstants::vehicleNo);
    return;
  }
  ctx.error = "no constant \"" + name + "\"; there are " + kNames;
}

}  // namespace

void addGameConstantsScriptCommands(engine::ScriptRunner& runner) {
  runner.addExtension([](Context& ctx) {
    const auto& w = ctx.words;
    // Returns true even for a wrong word count, since the command was recognised and its error
    // set; other commands fall through to false.
    if (!w.empty() && w[0] == "constant") {
      if (w.size() != 3) ctx.error = "constant NAME VALUE";
      else handle(ctx, w[1], w[2], true);
      return true;
    }
    if (w.size() >= 2 && w[0] == "expect" && w[1] == "constant") {
      if (w.size() != 4) ctx.error = "expect constant NAME VALUE";
      else handle(ctx, w[2], w[3], false);
      return true;
    }
    return false;
  });
}

}  // namespace convoy
