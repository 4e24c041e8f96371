#include "state/SaveLoadManager.h"

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/services/Services.h"
#include "state/NrbfCodec.h"
#include "state/ProgressWarning.h"

namespace convoy {

std::string SaveLoadManager::dataPath;
std::string SaveLoadManager::heldBecause_;
std::string SaveLoadManager::loggedFolder_;
bool SaveLoadManager::writeFailing_ = false;

namespace {

/// The app's own data folder: the engine's data folder, or the working folder without an engine.
std::filesystem::path appDataFolder() {
  engine::Engine* e = engine::Engine::current();
  return e && !e->config().dataDir.empty() ? e->config().dataDir : std::filesystem::current_path();
}

/// The desktop build never runs on a phone, so the save folder is always the desktop one; the
/// rule is kept so that a port only has to say where the phone's persistent folder is.
constexpr bool kRunsOnPhone = false;

// The save folder holds only the game's own files: a link there is followed nowhere.
constexpr engine::RegularFile::Links kNoLinks = engine::RegularFile::Links::Refuse;

bool cannotBeRead(engine::RegularFile::Status status) {
  return status == engine::RegularFile::Status::Unreadable || status == engine::RegularFile::Status::NotRegular;
}

}  // namespace

void SaveLoadManager::chooseFolder() {
  if (kRunsOnPhone) {
    dataPath = appDataFolder().string();
  } else {
    dataPath = appDataFolder().string() + "/Data";
  }
}

std::string SaveLoadManager::filePath() { return dataPath + "/GameData"; }

void SaveLoadManager::holdSaving(const std::string& reason) {
  if (!heldBecause_.empty()) return;
  heldBecause_ = reason;
  engine::Log::error("the save file cannot be read (" + reason +
                     "); it is left as it is and nothing is saved until it can be read again");
  engine::showToast(kCannotSaveToast);
}

void SaveLoadManager::resumeSaving() {
  if (heldBecause_.empty()) return;
  heldBecause_.clear();
  engine::Log::info("the save file " + filePath() + " can be read again; progress is saved again");
}

void SaveLoadManager::removeLeftoverTemps() {
  chooseFolder();
  engine::AtomicFile::removeLeftoverTemps(filePath());
}

bool SaveLoadManager::SaveDate(const GameData& data) {
  chooseFolder();
  if (loggedFolder_ != appDataFolder().string()) {
    loggedFolder_ = appDataFolder().string();
    engine::Log::info(loggedFolder_);
  }
  if (heldBecause_.empty()) {
    // The callers load first, but a file that went bad since must not be written over either.
    engine::RegularFile::Contents now = engine::RegularFile::read(filePath(), kMaxFileBytes, kNoLinks);
    if (cannotBeRead(now.status)) holdSaving(now.error);
    if (now.status == engine::RegularFile::Status::Link) keepAside("is a symbolic link, not a save of ours");
  }
  if (!heldBecause_.empty()) return false;
  std::vector<uint8_t> bytes = NrbfCodec::write(data);
  std::string error;
  if (!engine::AtomicFile::writeAtomically(filePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
    engine::Log::error("the save file " + filePath() + " could not be written; it keeps what it held: " + error);
    if (!writeFailing_) ProgressWarning::saveWritten(false);
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) {
    engine::Log::info("the save file " + filePath() + " is written again");
    ProgressWarning::saveWritten(true);
  }
  writeFailing_ = false;
  return true;
}

void SaveLoadManager::SaveDefualtData(const GameData& data) {
  chooseFolder();
  std::error_code ec;
  std::filesystem::create_directories(dataPath, ec);
  if (ec) engine::Log::error("the save folder " + dataPath + " could not be created: " + ec.message());
  // Anything at the name, even what cannot be looked at, may be the player's file.
  std::filesystem::file_status status = std::filesystem::symlink_status(filePath(), ec);
  if (status.type() == std::filesystem::file_type::symlink) {
    // Planted: set aside like a damaged save, and the game starts afresh beside it.
    if (!keepAside("is a symbolic link, not a save of ours")) return;
  } else if (status.type() != std::filesystem::file_type::not_found) {
    // Said at start rather than at the first level completion.
    engine::RegularFile::Contents now = engine::RegularFile::read(filePath(), kMaxFileBytes, kNoLinks);
    if (cannotBeRead(now.status)) holdSaving(now.error);
    return;
  }
  std::vector<uint8_t> bytes = NrbfCodec::write(data);
  std::string error;
  if (!engine::AtomicFile::writeAtomically(filePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
    engine::Log::error("the save file " + filePath() + " could not be written: " + error);
    return;
  }
  engine::Log::info("Data Saved");
}

std::optional<GameData> SaveLoadManager::LoadData() {
  chooseFolder();
  engine::RegularFile::Contents contents = engine::RegularFile::read(filePath(), kMaxFileBytes, kNoLinks);
  if (contents.status == engine::RegularFile::Status::Missing) {
    // Nothing to lose any more: the next save may write a new file.
    resumeSaving();
    engine::Log::error("No Data File Saved");
    return std::nullopt;
  }
  if (cannotBeRead(contents.status)) {
    holdSaving(contents.error);
    return std::nullopt;
  }
  std::string what;
  if (contents.read()) {
    NrbfReadResult result = NrbfCodec::read(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(contents.bytes.data()), contents.bytes.size()));
    if (result.status == NrbfReadResult::Status::Record) {
      resumeSaving();
      return result.record;
    }
    what = (result.status == NrbfReadResult::Status::NotGameData ? "does not hold a game record ("
                                                                  : "is damaged (") + result.message + ")";
  } else if (contents.status == engine::RegularFile::Status::Link) {
    what = "is a symbolic link, not a save of ours";
  } else {
    what = "is far too large to be a save (" + contents.error + ")";
  }
  keepAside(what);
  return std::nullopt;
}

bool SaveLoadManager::keepAside(const std::string& what) {
  std::string error;
  std::string removed;
  std::filesystem::path aside = engine::AtomicFile::keepAside(filePath(), &error, &removed);
  if (aside.empty()) {
    // Still in the way, and still possibly someone's: treat it as unreadable.
    holdSaving(filePath() + " " + what + " and cannot be moved aside: " + error);
    return false;
  }
  resumeSaving();
  engine::Log::error("the save file " + filePath() + " " + what + "; kept as " + aside.string());
  if (!removed.empty()) {
    engine::Log::info("removed the oldest kept-aside saves, " + std::to_string(engine::AtomicFile::kKeptAside) +
                      " newer ones stay: " + removed);
  }
  return true;
}

}  // namespace convoy
