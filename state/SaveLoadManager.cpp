#include "state/SaveLoadManager.h"

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/NrbfCodec.h"

namespace convoy {

std::string SaveLoadManager::dataPath;

namespace {

/// The app's own data folder: the engine's data folder, or the working folder without an engine.
std::filesystem::path appDataFolder() {
  engine::Engine* e = engine::Engine::current();
  return e && !e->config().dataDir.empty() ? e->config().dataDir : std::filesystem::current_path();
}

/// The desktop build never runs on a phone, so the save folder is always the desktop one; the
/// rule is kept so that a port only has to say where the phone's persistent folder is.
constexpr bool kRunsOnPhone = false;

}  // namespace

void SaveLoadManager::chooseFolder() {
  if (kRunsOnPhone) {
    dataPath = appDataFolder().string();
  } else {
    dataPath = appDataFolder().string() + "/Data";
  }
}

std::string SaveLoadManager::filePath() { return dataPath + "/GameData"; }

void SaveLoadManager::SaveDate(const GameData& data) {
  chooseFolder();
  engine::Log::info(appDataFolder().string());
  std::vector<uint8_t> bytes = NrbfCodec::write(data);
  std::string error;
  if (!engine::AtomicFile::writeAtomically(filePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
    engine::Log::error("the save file " + filePath() + " could not be written; it keeps what it held: " + error);
  }
}

void SaveLoadManager::SaveDefualtData(const GameData& data) {
  chooseFolder();
  std::error_code ec;
  std::filesystem::create_directories(dataPath, ec);
  if (ec) engine::Log::error("the save folder " + dataPath + " could not be created: " + ec.message());
  if (std::filesystem::exists(filePath(), ec)) return;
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
  std::error_code ec;
  if (!std::filesystem::exists(filePath(), ec)) {
    engine::Log::error("No Data File Saved");
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> bytes = engine::AtomicFile::readAll(filePath(), &error);
  if (!bytes) {
    engine::Log::error("the save file " + filePath() + " could not be read: " + error);
    return std::nullopt;
  }
  NrbfReadResult result = NrbfCodec::read(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (result.status == NrbfReadResult::Status::Record) return result.record;
  std::string what = result.status == NrbfReadResult::Status::NotGameData ? "does not hold a game record"
                                                                          : "is damaged";
  std::filesystem::path aside = engine::AtomicFile::keepAside(filePath(), &error);
  engine::Log::error("the save file " + filePath() + " " + what + " (" + result.message + "); " +
                     (aside.empty() ? "it could not be moved aside: " + error : "kept as " + aside.string()));
  return std::nullopt;
}

}  // namespace convoy
