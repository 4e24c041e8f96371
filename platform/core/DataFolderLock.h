#pragma once
// One game at a time on a data folder. Two games on one folder would each write what they hold in
// memory over the other's progress, so the first takes an advisory lock on a file in the folder
// and keeps it for its whole run; the kernel lets go of it when the process ends in any way, a
// kill included, so a game that died never locks the player out.

#include <filesystem>
#include <string>

#include "platform/core/UniqueFd.h"

namespace engine {

class DataFolderLock {
 public:
  /// The lock file in the data folder; it holds the number of the process that has the lock.
  static constexpr const char* kFileName = "convoy.lock";

  enum class State {
    Held,       ///< this process has the folder
    InUse,      ///< another process has it
    Unlocked,   ///< no lock could be taken (a folder that cannot be written); nothing is held
  };

  DataFolderLock() = default;
  /// Tries once, without waiting. A game that finds the folder in use has written nothing there.
  explicit DataFolderLock(const std::filesystem::path& folder);

  State state() const { return state_; }
  /// Why the lock is not held, for the log or the player; empty while it is.
  const std::string& problem() const { return problem_; }

 private:
  UniqueFd fd_;
  State state_ = State::Unlocked;
  std::string problem_;
};

}  // namespace engine
