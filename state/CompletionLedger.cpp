#include "state/CompletionLedger.h"

#include <charconv>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/LevelKeyRules.h"
#include "state/SaveLoadManager.h"

namespace convoy {
namespace {

std::optional<int32_t> number(std::string_view word) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The experience and unlock of a completion, once: the unlock rule changes nothing the second
// time (the selected level is then below the counter), the experience is set from the value
// recorded before it unless it is there already.
void applyProgress(engine::PreferenceStore& prefs, const CompletionLedger::Pending& p) {
  if (p.mode == CompletionLedger::Mode::Shooting) {
    LevelKeyRules::completeShootingLevel(prefs);
    return;
  }
  const int32_t after = LevelKeyRules::plus(p.xpBefore, 500);
  if (prefs.getInt(GameConstants::XPKey, 0) != after) {
    // completeTransportLevel adds 500 to what is stored, which is the value before.
    prefs.setInt(GameConstants::XPKey, p.xpBefore);
    LevelKeyRules::completeTransportLevel(prefs);
  } else {
    const std::string& selected = GameConstants::currentLevelPref_transport;
    const std::string& unlock = GameConstants::unlockLevelPref_transport;
    if (prefs.getInt(selected, 1) == prefs.getInt(unlock, 1)) prefs.setInt(unlock, LevelKeyRules::plus(prefs.getInt(unlock, 1), 9));
  }
}

}  // namespace

std::string CompletionLedger::encode(const Pending& p) {
  return std::string(p.mode == Mode::Transport ? "transport " : "shooting ") + std::to_string(p.xpBefore) + " " +
         std::to_string(p.coinsBefore) + " " + std::to_string(p.coinsOwed);
}

std::optional<CompletionLedger::Pending> CompletionLedger::decode(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string mode, xp, coins, owed, extra;
  if (!(in >> mode >> xp >> coins >> owed) || (in >> extra) || (mode != "transport" && mode != "shooting")) return std::nullopt;
  auto x = number(xp), c = number(coins), o = number(owed);
  if (!x || !c || !o || *o < 0) return std::nullopt;
  return Pending{mode == "transport" ? Mode::Transport : Mode::Shooting, *x, *c, *o};
}

void CompletionLedger::complete(engine::PreferenceStore& prefs, Mode mode) {
  GameData& data = DataHandler::ReloadData();
  Pending pending{mode, prefs.getInt(GameConstants::XPKey, 0), data.coins, LevelKeyRules::kLevelCoins};
  // Coins an earlier completion could not save are still owed to the save as it was then.
  if (auto earlier = decode(prefs.getString(kPendingKey, ""))) {
    pending.coinsBefore = earlier->coinsBefore;
    pending.coinsOwed = LevelKeyRules::plus(earlier->coinsOwed, LevelKeyRules::kLevelCoins);
  }
  prefs.setString(kPendingKey, encode(pending));
  prefs.sync();
  applyProgress(prefs, pending);
  prefs.sync();
  data.coins = LevelKeyRules::coinsAfterCompletion(data.coins);
  if (SaveLoadManager::SaveDate(data)) {
    prefs.setString(kPendingKey, "");
    prefs.sync();
  }
}

void CompletionLedger::finishPending(engine::PreferenceStore& prefs) {
  const std::string text = prefs.getString(kPendingKey, "");
  if (text.empty()) return;
  std::optional<Pending> pending = decode(text);
  if (!pending) {
    engine::Log::error("the unfinished level completion \"" + text + "\" in the preferences cannot be read; dropped");
    prefs.setString(kPendingKey, "");
    return;
  }
  applyProgress(prefs, *pending);
  std::optional<GameData> record = SaveLoadManager::LoadData();
  if (!record) {
    if (SaveLoadManager::savingHeld()) return;  // the save is there but cannot be read: later
    record = DataHandler::Instance() ? std::optional<GameData>(DataHandler::Instance()->Data) : std::nullopt;
    if (!record) return;
  }
  // The save holds the coins already when it was written before the run ended.
  const bool landed = record->coins == LevelKeyRules::plus(pending->coinsBefore, pending->coinsOwed);
  if (!landed) {
    record->coins = LevelKeyRules::plus(record->coins, pending->coinsOwed);
    if (!SaveLoadManager::SaveDate(*record)) return;
    if (DataHandler* holder = DataHandler::Instance()) holder->Data = *record;
  }
  engine::Log::info("finished the level completion the last run left unfinished (" + text + "): the save holds " +
                    std::to_string(record->coins) + " coins" + (landed ? ", as it did" : ""));
  prefs.setString(kPendingKey, "");
  prefs.sync();
}

}  // namespace convoy
