#pragma once
// The save record: coins, owned guns and a few values the game only carries along.
// Field names and order are part of the save file format, so they stay exactly as they are.

#include <cstdint>
#include <optional>
#include <vector>

namespace convoy {

/// One chapter's progress; carried in the save file, not used by the game.
struct Chapters {
  bool isUnlock = false;
  int32_t unlockLevels = 0;

  bool operator==(const Chapters&) const = default;
};

/// One gun of the gun selection: whether the player owns it and the rounds it starts a level with.
struct PlayerGun {
  bool isUnlock = false;
  int32_t Ammo = 0;

  bool operator==(const PlayerGun&) const = default;
};

/// The whole save record. Arrays and their entries can be null in a file, so both are optional.
struct GameData {
  bool isFirstTime = false;
  bool isUnlimitedAmmo = false;
  int32_t coins = 0;
  std::optional<std::vector<std::optional<Chapters>>> chapters{};
  int32_t continuesDaysPlaying = 0;
  std::optional<std::vector<std::optional<PlayerGun>>> Guns{};

  bool operator==(const GameData&) const = default;
};

}  // namespace convoy
