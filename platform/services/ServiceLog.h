#pragma once
// What an outside service was asked and what it reported during this run. Every entry is also
// appended to a file as one JSON object per line (adverts.jsonl, analytics.jsonl in the data
// folder), so a player or a test can see afterwards what the game asked for.

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ServiceLog {
 public:
  /// Appends to `file`; an empty path keeps the entries in memory only.
  explicit ServiceLog(std::filesystem::path file);

  /// Records one entry; members keep the order they were added in.
  void append(nlohmann::ordered_json entry);
  /// Entries of this run, oldest first.
  const std::vector<nlohmann::ordered_json>& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::vector<nlohmann::ordered_json> entries_;
  // A failed write was logged; the next ones stay quiet until one works again.
  bool failing_ = false;
};

}  // namespace engine
