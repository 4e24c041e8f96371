#pragma once
// A file that lines are appended to for as long as the game runs (convoy.log, adverts.jsonl,
// analytics.jsonl). Once it reaches its limit it becomes NAME.1, replacing the older copy, and a
// new file starts, so the two together never hold much more than twice the limit.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/UniqueFd.h"

namespace engine {

class RotatingFile {
 public:
  /// Appends to file (opened on the first append); `limitBytes` is where it is rotated.
  RotatingFile(std::filesystem::path file, std::size_t limitBytes);

  /// Appends bytes whole. Returns false with a message in *error (if given) when the file cannot
  /// be opened (it is not a regular file, say) or written; the next append tries again.
  bool append(std::string_view bytes, std::string* error = nullptr);

  const std::filesystem::path& file() const { return file_; }
  /// What the writer should log about the file since it last asked (a symbolic link found at its
  /// name and kept aside, say), then forgotten; empty when there is nothing.
  std::string takeNotice();
  /// The copy the last rotation left: the file's name followed by ".1".
  std::filesystem::path oldCopy() const;

 private:
  bool open(std::string* error);
  void rotate();

  std::filesystem::path file_;
  std::size_t limitBytes_;
  UniqueFd fd_;
  std::size_t size_ = 0;
  bool rotates_ = true;  // false once a rename failed: keep the lines rather than retry each time
  std::string notice_;
};

}  // namespace engine
