#pragma once
// What an outside service was asked and what it reported during this run. Every entry is also
// appended to a file as one JSON object per line (adverts.jsonl, analytics.jsonl in the data
// folder, each rotated to NAME.1 at kFileLimitBytes), so a player or a test can see afterwards what
// the game asked for. Memory keeps only the newest kKeptEntries, however long the game runs.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/RotatingFile.h"

namespace engine {

class ServiceLog {
 public:
  static constexpr std::size_t kKeptEntries = 256;
  static constexpr std::size_t kFileLimitBytes = 1024 * 1024;

  /// Appends to `file`; an empty path keeps the entries in memory only.
  explicit ServiceLog(std::filesystem::path file, std::size_t fileLimitBytes = kFileLimitBytes);

  /// Records one entry; members keep the order they were added in.
  void append(nlohmann::ordered_json entry);
  /// The newest entries of this run (at most kKeptEntries), oldest first.
  const std::deque<nlohmann::ordered_json>& entries() const { return entries_; }
  /// How many entries this run has appended; the first of entries() is number total() - size.
  std::size_t total() const { return total_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::unique_ptr<RotatingFile> out_;
  std::deque<nlohmann::ordered_json> entries_;
  std::size_t total_ = 0;
  // A failed write was logged; the next ones stay quiet until one works again.
  bool failing_ = false;
};

}  // namespace engine
