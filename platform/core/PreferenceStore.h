#pragma once
// Player preferences (volumes, key bindings, window size...) kept on disk as they change.
//
// Setting a value must be cheap enough to do on every frame of a slider drag, and a kill at any
// moment must leave the old or the new value, so changes are appended to a journal and only now
// and then folded into a snapshot that is replaced whole. For a store at DATA/prefs:
//
//   DATA/prefs          snapshot, written through AtomicFile (temp file, fsync, rename)
//   DATA/prefs.journal  changes since that snapshot, one appended line per set; synced (fdatasync)
//                       when the game says a change matters (sync), else within a second
//                       (syncIfDue) and on closing
//
// Both are text. The first line is a header naming the format and a generation, a number that
// goes up with every snapshot: "convoy-prefs 1 GEN" in the snapshot, "convoy-prefs-journal 1 GEN"
// in the journal. Every further line is one record:
//
//   CRC TYPE KEY VALUE\n
//
//   CRC    CRC-32 (the zlib one) of the bytes "TYPE KEY VALUE", 8 lowercase hex digits
//   TYPE   i: 32-bit int, VALUE in decimal
//          f: float, VALUE is its IEEE-754 bit pattern as 8 hex digits, so it reads back exactly
//          s: string
//   KEY and a string VALUE are their bytes as they are, except that '%', space, bytes below
//   0x20 and 0x7f are written %XX (two uppercase hex digits). An empty one is an empty field.
//
// For example, a snapshot:
//
//   convoy-prefs 1 3
//   9d1e692a f music 3e99999a
//   716e76bc s name Driver
//   6d836b73 i width 1920
//
// Loading reads the snapshot, then replays the journal if it has the snapshot's generation (or
// there is no usable snapshot); the last record for a key wins. A journal line without its
// newline is a write that a kill cut short and is dropped without a word. Any other bad line is
// skipped and logged, and a copy of the file is kept aside first. A file with a wrong header, one
// far too large to be ours, or a folder, FIFO or device in place of a file is renamed aside
// (AtomicFile::keepAside) and the store does without it. A file that cannot be read at all
// (permissions, an I/O error) is left alone and nothing is written this session.
//
// Compacting writes the whole store as a snapshot of the next generation, then starts the journal
// afresh with that generation. A kill in between leaves a journal of the old generation, which
// the next load ignores because the snapshot already holds all of it. Compaction happens on
// opening, unless the journal is empty and both files are sound, and whenever the journal outgrows
// its limit.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/UniqueFd.h"

namespace engine {

/// A persisted map from key to a 32-bit int, float or string. Keys are never removed. Meant for
/// one thread and one process at a time.
class PreferenceStore {
 public:
  /// Journal size past which the next set compacts; big enough that a long slider drag pays for
  /// a snapshot only every few thousand sets.
  static constexpr std::size_t kDefaultCompactAfterBytes = 256 * 1024;

  /// Opens (or starts) the store at file. Damaged files are dealt with here and logged; the store
  /// is always usable afterwards, at worst holding only what is set from now on.
  explicit PreferenceStore(std::filesystem::path file,
                           std::size_t compactAfterBytes = kDefaultCompactAfterBytes);
  /// Syncs the journal, so what was set also survives a power cut shortly after quitting.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  PreferenceStore(PreferenceStore&&) = default;
  PreferenceStore& operator=(PreferenceStore&&) = default;

  /// The value stored under key, or defaultValue if the key is missing or holds another type.
  int32_t getInt(std::string_view key, int32_t defaultValue) const;
  /// The value stored under key, or defaultValue if the key is missing or holds another type.
  float getFloat(std::string_view key, float defaultValue) const;
  /// The value stored under key, or defaultValue if the key is missing or holds another type.
  std::string getString(std::string_view key, std::string_view defaultValue) const;
  /// Whether key holds a value of any type; for tests and tools, the game reads with defaults.
  bool has(std::string_view key) const;

  /// Stores value under key (replacing any type) and has it on disk before returning, safe from
  /// a process kill. Returns false if writing failed; that is logged, the value still holds for
  /// this session and the next set tries again.
  bool setInt(std::string_view key, int32_t value);
  /// See setInt.
  bool setFloat(std::string_view key, float value);
  /// See setInt.
  bool setString(std::string_view key, std::string_view value);

  /// Folds the journal into a fresh snapshot now. Returns false (logged) if that failed, in which
  /// case the files on disk still hold everything they held before.
  bool compact();

  /// Has every value set so far on the disk itself, safe from a power cut, before returning: for
  /// the moments that matter (a level's rewards, a purchase). Returns false (logged) if it failed
  /// or nothing can be written this session.
  bool sync();
  /// sync() once changes have waited for it at least `after`: called every frame, so a slider
  /// dragged for a while costs one sync a second, not one a frame.
  void syncIfDue(std::chrono::steady_clock::duration after);
  /// Whether something was written to the journal and not synced since.
  bool hasUnsyncedChanges() const { return unsynced_; }

  /// Why changes are not reaching the disk now (a write failed, or a file could not be read at
  /// start and must not be written over); empty while they are.
  const std::string& notSavingBecause() const { return notSavingBecause_; }
  /// True when this session writes nothing at all because a file could not be read (or its
  /// damage kept aside) at start; false when writes are only failing.
  bool heldBack() const { return !persistent_; }
  /// Called with the reason when changes stop reaching the disk, and with "" when they do again.
  std::function<void(const std::string&)> onSavingChanged;

  /// The snapshot file this store was opened with.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  bool set(std::string_view key, Value value);
  void load();
  bool loadSnapshot(bool& clean, bool& usable);
  bool loadJournal(bool& clean, bool snapshotUsable);
  bool refuseUnreadable(const std::string& reason);
  bool keepDamagedAside(const std::filesystem::path& file, const std::string& reason,
                        std::string_view consequence);
  bool keepDamagedCopy(const std::filesystem::path& file, std::string_view bytes,
                       std::size_t badLines, bool tornTail);
  bool openJournal();
  bool startJournal();
  bool appendToJournal(const std::string& line);
  void reportFailure(const std::string& message);
  void reportSuccess();
  void notSaving(const std::string& reason);

  std::filesystem::path file_;
  std::filesystem::path journalFile_;
  std::size_t compactAfterBytes_;
  Values values_;
  UniqueFd journal_;
  std::size_t journalBytes_ = 0;
  // Generation of the snapshot on disk, which the journal's header must repeat.
  uint64_t generation_ = 0;
  // False when a damaged file could not be kept aside or a file could not be read: writing would
  // destroy it, so this session only remembers values in memory.
  bool persistent_ = true;
  // The journal cannot be appended to: it may end in a torn or damaged line, miss values held in
  // memory, or not match the snapshot after a failed compaction. The next set compacts instead.
  bool mustCompact_ = false;
  // A write failure was logged and no write has worked since; keeps a failing disk from filling
  // the log sixty times a second.
  bool failing_ = false;
  std::string notSavingBecause_;
  // Something was appended to the journal and not synced yet, since then.
  bool unsynced_ = false;
  std::chrono::steady_clock::time_point unsyncedSince_;
};

}  // namespace engine
