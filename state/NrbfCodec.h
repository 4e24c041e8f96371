#pragma once
// The save record in the platform serializer's binary format (MS-NRBF), laid out byte for byte as
// that serializer writes [Serializable] classes GameData, Chapters and PlayerGun of the global
// namespace, so save files stay interchangeable with it in both directions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameData.h"
#include "state/SaveSettings.h"

namespace convoy {

/// What reading a save stream gave.
struct NrbfReadResult {
  enum class Status {
    Record,       ///< The stream holds a GameData record.
    NotGameData,  ///< A well-formed stream whose root is something else, or null.
    Invalid,      ///< A damaged stream, or one in a shape we do not read.
  };
  Status status = Status::Invalid;
  GameData record;      ///< Set when status is Record.
  std::string message;  ///< Why, when status is not Record.
};

/// Writes and reads save streams.
class NrbfCodec {
 public:
  /// The stream for this record. Throws std::length_error for an array the reader would refuse.
  static std::vector<uint8_t> write(const GameData& data, std::string_view libraryName = kDefaultSaveLibraryName);

  /// Reads a stream from outside: never trusts it, never crashes on it. Class names must match
  /// ours; library names are ignored, as the stream may come from another build or tool.
  static NrbfReadResult read(std::span<const uint8_t> bytes);
};

}  // namespace convoy
