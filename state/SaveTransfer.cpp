/*
 * Moves a game record between the player's save and a file elsewhere, using the same binary codec
 * as the save file. Export encodes the record and writes it atomically. Import reads the file, has
 * its bytes checked and hands the decoded record to the save manager; a failure before that step
 * ends in one shared refusal, with the save not yet touched.
 */
#include "state/SaveTransfer.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "state/NrbfCodec.h"
#include "state/SaveLoadManager.h"

namespace convoy {

namespace {

// Worded to follow a file name, since the import puts the path in front of it.
std::string tooLarge(std::uintmax_t bytes) {
  return "is far too large to be a save (" + std::to_string(bytes) + " bytes)";
}

}  // namespace

std::optional<GameData> SaveTransfer::check(std::string_view bytes, std::string& why) {
  if (bytes.empty()) {
    why = "is empty";
    return std::nullopt;
  }
  if (bytes.size() > SaveLoadManager::kMaxFileBytes) {
    why = tooLarge(bytes.size());
    return std::nullopt;
  }
  NrbfReadResult result =
      NrbfCodec::read(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (result.status == NrbfReadResult::Status::Record) return result.record;
  why = (result.status == NrbfReadResult::Status::NotGameData ? "does not hold a game record (" : "is damaged (") +
        result.message + ")";
  return std::nullopt;
}

SaveTransfer::Outcome SaveTransfer::exportTo(const GameData& record, const std::filesystem::path& file) {
  // Encoding comes first, so an array too long for the codec throws before the target file is
  // touched.
  std::vector<uint8_t> bytes = NrbfCodec::write(record);
  std::string error;
  if (!engine::AtomicFile::writeAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           &error)) {
    engine::Log::error("save export: " + error);
    return {false, "The save could not be exported: " + error};
  }
  engine::Log::info("save export: " + file.string());
  return {true, "Save exported to " + file.string()};
}

SaveTransfer::Outcome SaveTransfer::importFrom(const std::filesystem::path& file, std::optional<GameData>& imported) {
  // Cleared up front, so a record the caller held earlier cannot pass for the result of a refused
  // import.
  imported.reset();
  engine::RegularFile::Contents contents =
      engine::RegularFile::read(file, SaveLoadManager::kMaxFileBytes, engine::RegularFile::Links::Refuse);
  std::string why;
  std::optional<GameData> record;
  if (contents.status == engine::RegularFile::Status::Missing) {
    why = "is not there";
  } else if (contents.read()) {
    // A refusal here leaves the record empty and the reason filled, just as the other branches do,
    // so one test below covers them all.
    record = check(contents.bytes, why);
  } else if (contents.status == engine::RegularFile::Status::Link) {
    why = "is a symbolic link, not a save";
  } else if (contents.status == engine::RegularFile::Status::TooLarge) {
    std::error_code error;
    why = tooLarge(std::filesystem::file_size(file, error));
  } else {
    why = "cannot be read (" + contents.error + ")";
  }
  if (!record) {
    engine::Log::warning("save import: " + file.string() + " " + why + "; the save is unchanged");
    return {false, "Not imported: " + file.string() + " " + why + ". Your progress is unchanged."};
  }
  // Saving encodes the record anew instead of copying the file's bytes, and it also returns false
  // while the save manager holds saving back.
  if (!SaveLoadManager::SaveDate(*record)) {
    return {false, "Not imported: the save file could not be written. Your progress is unchanged."};
  }
  engine::Log::info("save import: " + file.string() + ", " + std::to_string(record->coins) + " coins");
  imported = record;
  return {true, "Save imported: " + std::to_string(record->coins) + " coins."};
}

}  // namespace convoy
