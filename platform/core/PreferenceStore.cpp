#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr std::string_view kSnapshotMagic = "convoy-prefs 1";
constexpr std::string_view kJournalMagic = "convoy-prefs-journal 1";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
// "CRC " in front of every record.
constexpr std::size_t kCrcFieldSize = 9;

constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) {
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}();

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

std::string quoted(const std::filesystem::path& path) {
  // Appended rather than "'" + ... + "'", which trips a false -Wrestrict in GCC 12 at -O2.
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

std::string describe(int err) { return std::error_code(err, std::generic_category()).message(); }

// Spaces separate fields and newlines records, and '%' starts an escape; control bytes are
// escaped too so that a stray \r or NUL in a file always means damage.
bool needsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

void appendEscaped(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c)) {
      out += '%';
      out += kUpperHexDigits[c >> 4];
      out += kUpperHexDigits[c & 0xF];
    } else {
      out += ch;
    }
  }
}

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::optional<std::string> unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    auto c = static_cast<unsigned char>(field[i]);
    if (c == '%') {
      if (i + 2 >= field.size()) {
        return std::nullopt;
      }
      int high = hexValue(field[i + 1]);
      int low = hexValue(field[i + 2]);
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (needsEscape(c)) {
      return std::nullopt;
    } else {
      out += field[i];
    }
  }
  return out;
}

void appendHex8(std::string& out, uint32_t value) {
  for (int shift = 28; shift >= 0; shift -= 4) {
    out += kHexDigits[(value >> shift) & 0xFu];
  }
}

std::optional<uint32_t> parseHex8(std::string_view text) {
  if (text.size() != 8) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (char ch : text) {
    int digit = hexValue(ch);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) {
    return false;
  }
  // Bits, not ==: -0 must replace 0 and a NaN must not be written again and again.
  if (const float* fa = std::get_if<float>(&a)) {
    return bitCast<uint32_t>(*fa) == bitCast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::string encodeRecord(std::string_view key, const Value& value) {
  std::string line(kCrcFieldSize, ' ');
  line.reserve(kCrcFieldSize + 16 + key.size() * 3 / 2);
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    line += "i ";
    appendEscaped(line, key);
    line += ' ';
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, *i);
    line.append(digits, result.ptr);
  } else if (const float* f = std::get_if<float>(&value)) {
    line += "f ";
    appendEscaped(line, key);
    line += ' ';
    appendHex8(line, bitCast<uint32_t>(*f));
  } else {
    line += "s ";
    appendEscaped(line, key);
    line += ' ';
    appendEscaped(line, std::get<std::string>(value));
  }
  std::string crc;
  appendHex8(crc, crc32(std::string_view(line).substr(kCrcFieldSize)));
  line.replace(0, 8, crc);
  line += '\n';
  return line;
}

// line is one record without its newline; stores it in into, or returns false if it is damaged.
bool decodeRecord(std::string_view line, Values& into) {
  if (line.size() < kCrcFieldSize || line[8] != ' ') {
    return false;
  }
  std::optional<uint32_t> crc = parseHex8(line.substr(0, 8));
  std::string_view body = line.substr(kCrcFieldSize);
  if (!crc || *crc != crc32(body)) {
    return false;
  }
  // body is "T KEY VALUE" with exactly two more spaces.
  if (body.size() < 2 || body[1] != ' ') {
    return false;
  }
  const char type = body[0];
  std::string_view rest = body.substr(2);
  std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) {
    return false;
  }
  std::string_view valueField = rest.substr(space + 1);
  if (valueField.find(' ') != std::string_view::npos) {
    return false;
  }
  std::optional<std::string> key = unescape(rest.substr(0, space));
  if (!key) {
    return false;
  }
  Value value;
  if (type == 'i') {
    int32_t number = 0;
    auto [end, ec] =
        std::from_chars(valueField.data(), valueField.data() + valueField.size(), number);
    if (ec != std::errc() || end != valueField.data() + valueField.size()) {
      return false;
    }
    value = number;
  } else if (type == 'f') {
    std::optional<uint32_t> bits = parseHex8(valueField);
    if (!bits) {
      return false;
    }
    value = bitCast<float>(*bits);
  } else if (type == 's') {
    std::optional<std::string> text = unescape(valueField);
    if (!text) {
      return false;
    }
    value = std::move(*text);
  } else {
    return false;
  }
  into.insert_or_assign(std::move(*key), std::move(value));
  return true;
}

std::string headerLine(std::string_view magic, uint64_t generation) {
  return std::string(magic) + " " + std::to_string(generation) + "\n";
}

// The generation in a header line (without its newline), or nullopt if it is not one.
std::optional<uint64_t> parseHeader(std::string_view line, std::string_view magic) {
  if (line.size() <= magic.size() + 1 || !line.starts_with(magic) || line[magic.size()] != ' ') {
    return std::nullopt;
  }
  std::string_view digits = line.substr(magic.size() + 1);
  uint64_t generation = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return generation;
}

// True for the first bytes of a header line whose write was cut short, including none at all.
bool isTornHeader(std::string_view text, std::string_view magic) {
  if (text.find('\n') != std::string_view::npos) {
    return false;
  }
  if (text.size() <= magic.size()) {
    return magic.starts_with(text);
  }
  std::string_view digits = text.substr(magic.size() + 1);
  return text.starts_with(magic) && text[magic.size()] == ' ' &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Header {
  uint64_t generation = 0;
  std::string_view records;  // everything after the header line
};

std::optional<Header> splitHeader(std::string_view text, std::string_view magic) {
  std::size_t newline = text.find('\n');
  if (newline == std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<uint64_t> generation = parseHeader(text.substr(0, newline), magic);
  if (!generation) {
    return std::nullopt;
  }
  return Header{*generation, text.substr(newline + 1)};
}

struct RecordsRead {
  std::size_t good = 0;
  std::size_t bad = 0;
  bool tornTail = false;  // the last line has no newline
};

RecordsRead readRecords(std::string_view text, Values& into) {
  RecordsRead read;
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      read.tornTail = true;
      break;
    }
    if (decodeRecord(text.substr(0, newline), into)) {
      ++read.good;
    } else {
      ++read.bad;
    }
    text.remove_prefix(newline + 1);
  }
  return read;
}

void logRemovedCopies(const std::string& removed) {
  if (!removed.empty()) {
    Log::info("preferences: removed the oldest kept-aside copies, " + std::to_string(AtomicFile::kKeptAside) +
              " newer ones stay: " + removed);
  }
}

// Far above what the store ever writes (the journal is compacted at a quarter of a megabyte), so
// only something that is not ours is refused.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::size_t compactAfterBytes)
    : file_(std::move(file)),
      journalFile_(file_.string() + ".journal"),
      compactAfterBytes_(compactAfterBytes) {
  load();
}

PreferenceStore::~PreferenceStore() {
  if (journal_ && unsynced_) {
    ::fdatasync(journal_.get());
  }
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  const int32_t* value = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::setInt(std::string_view key, int32_t value) { return set(key, value); }

bool PreferenceStore::setFloat(std::string_view key, float value) { return set(key, value); }

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  return set(key, std::string(value));
}

bool PreferenceStore::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else if (sameValue(it->second, value) && !mustCompact_) {
    // A slider held still sends the same value every frame; it is on disk already.
    return persistent_;
  } else {
    it->second = std::move(value);
  }
  if (!persistent_) {
    return false;
  }
  if (mustCompact_) {
    return compact();
  }
  if (!appendToJournal(encodeRecord(it->first, it->second))) {
    // Part of the line may have reached the file, and records after it would read as damage.
    mustCompact_ = true;
    return false;
  }
  if (journalBytes_ >= compactAfterBytes_) {
    // A failure is logged and retried by the next set; the value is in the journal either way.
    compact();
  }
  return true;
}

bool PreferenceStore::compact() {
  if (!persistent_) {
    return false;
  }
  // Whether or not the write below gets as far as the rename, this generation is used up; the
  // journal must never be started with a generation that an unknown snapshot might also have.
  const uint64_t next = ++generation_;
  std::string text = headerLine(kSnapshotMagic, next);
  for (const auto& [key, value] : values_) {
    text += encodeRecord(key, value);
  }
  std::string error;
  if (!AtomicFile::writeAtomically(file_, text, &error)) {
    reportFailure("preferences: cannot save " + quoted(file_) + ": " + error);
    mustCompact_ = true;
    return false;
  }
  // Everything is in the snapshot now, so a journal that fails to start only costs speed.
  mustCompact_ = !startJournal();
  if (!mustCompact_) {
    reportSuccess();
  }
  return true;
}

void PreferenceStore::load() {
  AtomicFile::removeLeftoverTemps(file_);
  bool clean = true;
  bool snapshotUsable = false;
  bool keptDamage = loadSnapshot(clean, snapshotUsable);
  keptDamage = loadJournal(clean, snapshotUsable) && keptDamage;
  if (!keptDamage) {
    // Writing now would destroy the damaged bytes we failed to keep.
    persistent_ = false;
    Log::error("preferences: changes will not be saved this session");
    notSavingBecause_ = "the preferences cannot be read";
    return;
  }
  if (!clean) {
    compact();
  } else if (!openJournal()) {
    mustCompact_ = true;
  }
}

// Reads the snapshot into values_. clean turns false when the snapshot must be rewritten, usable
// tells whether there was one to rely on. Returns false only if damage could not be kept aside.
bool PreferenceStore::loadSnapshot(bool& clean, bool& usable) {
  RegularFile::Contents contents = RegularFile::read(file_, kMaxFileBytes, RegularFile::Links::Refuse);
  if (contents.status == RegularFile::Status::Missing) {
    clean = false;
    return true;
  }
  if (contents.status == RegularFile::Status::Unreadable) {
    return refuseUnreadable(contents.error);
  }
  std::optional<std::string> text;
  std::string error = contents.error;
  if (contents.read()) text = std::move(contents.bytes);
  std::optional<Header> header;
  if (text) {
    header = splitHeader(*text, kSnapshotMagic);
    error = "it does not start with a preferences header";
  }
  if (!header) {
    clean = false;
    return keepDamagedAside(file_, error, "going on with default preferences");
  }
  usable = true;
  generation_ = header->generation;
  RecordsRead read = readRecords(header->records, values_);
  // The snapshot is only ever written whole, so even a missing last newline is damage.
  if (read.bad > 0 || read.tornTail) {
    clean = false;
    return keepDamagedCopy(file_, *text, read.bad, read.tornTail);
  }
  return true;
}

// Replays the journal over values_ if it belongs to the snapshot. clean turns false when the
// journal holds anything but its header. Returns false only if damage could not be kept aside.
bool PreferenceStore::loadJournal(bool& clean, bool snapshotUsable) {
  RegularFile::Contents contents = RegularFile::read(journalFile_, kMaxFileBytes, RegularFile::Links::Refuse);
  if (contents.status == RegularFile::Status::Missing) {
    clean = false;
    return true;
  }
  if (contents.status == RegularFile::Status::Unreadable) {
    return refuseUnreadable(contents.error);
  }
  std::optional<std::string> text;
  std::string error = contents.error;
  if (contents.read()) text = std::move(contents.bytes);
  if (text && isTornHeader(*text, kJournalMagic)) {
    // Killed while the journal was being started: it held nothing yet.
    clean = false;
    return true;
  }
  std::optional<Header> header;
  if (text) {
    header = splitHeader(*text, kJournalMagic);
    error = "it does not start with a preferences journal header";
  }
  if (!header) {
    clean = false;
    return keepDamagedAside(journalFile_, error, "going on without the changes it held");
  }
  if (snapshotUsable && header->generation != generation_) {
    // Left over from a compaction that was killed after the snapshot was written.
    clean = false;
    return true;
  }
  generation_ = std::max(generation_, header->generation);
  RecordsRead read = readRecords(header->records, values_);
  if (read.good > 0 || read.bad > 0 || read.tornTail) {
    clean = false;
  }
  if (read.bad > 0) {
    // A torn last line alone is the normal trace of a kill and needs no copy.
    return keepDamagedCopy(journalFile_, *text, read.bad, false);
  }
  return true;
}

// A file that cannot be read may still hold good values: it is neither renamed nor written over,
// and this session only remembers what is set.
bool PreferenceStore::refuseUnreadable(const std::string& reason) {
  Log::error("preferences: " + reason + "; left as it is");
  return false;
}

bool PreferenceStore::keepDamagedAside(const std::filesystem::path& file, const std::string& reason,
                                       std::string_view consequence) {
  std::string error;
  std::string removed;
  std::filesystem::path aside = AtomicFile::keepAside(file, &error, &removed);
  if (aside.empty()) {
    Log::error("preferences: " + quoted(file) + " cannot be used (" + reason +
               ") and cannot be kept aside either: " + error);
    return false;
  }
  Log::warning("preferences: " + quoted(file) + " cannot be used (" + reason + "); kept it as " +
               quoted(aside) + ", " + std::string(consequence));
  logRemovedCopies(removed);
  return true;
}

bool PreferenceStore::keepDamagedCopy(const std::filesystem::path& file, std::string_view bytes,
                                      std::size_t badLines, bool tornTail) {
  std::string what;
  if (badLines > 0) {
    what = std::to_string(badLines) + " damaged record" + (badLines == 1 ? "" : "s");
  }
  if (tornTail) {
    what += what.empty() ? "an unfinished last line" : " and an unfinished last line";
  }
  std::string error;
  std::string removed;
  std::filesystem::path copy = AtomicFile::keepCopyAside(file, bytes, &error, &removed);
  if (copy.empty()) {
    Log::error("preferences: " + quoted(file) + " has " + what +
               " and no copy of it can be kept: " + error);
    return false;
  }
  Log::warning("preferences: " + quoted(file) + " has " + what +
               ", skipped; kept a copy of it as " + quoted(copy) + ", the other records are used");
  logRemovedCopies(removed);
  return true;
}

bool PreferenceStore::openJournal() {
  if (journal_) {
    return true;
  }
  std::string error;
  journal_ = RegularFile::openForAppend(journalFile_, &error);
  if (!journal_) {
    reportFailure("preferences: " + error);
    return false;
  }
  struct stat info {};
  journalBytes_ = ::fstat(journal_.get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
  return true;
}

// Empties the journal and gives it the current generation. A kill in here leaves an empty or torn
// header, which loads as an empty journal.
bool PreferenceStore::startJournal() {
  if (!openJournal()) {
    return false;
  }
  if (::ftruncate(journal_.get(), 0) != 0) {
    reportFailure("preferences: cannot empty " + quoted(journalFile_) + ": " + describe(errno));
    return false;
  }
  journalBytes_ = 0;
  if (!appendToJournal(headerLine(kJournalMagic, generation_))) return false;
  // Everything is in the snapshot, synced; a header lost to a power cut reads as an empty journal.
  unsynced_ = false;
  return true;
}

bool PreferenceStore::appendToJournal(const std::string& line) {
  if (int err = writeAll(journal_.get(), line); err != 0) {
    reportFailure("preferences: cannot write to " + quoted(journalFile_) + ": " + describe(err));
    return false;
  }
  journalBytes_ += line.size();
  if (!unsynced_) {
    unsynced_ = true;
    unsyncedSince_ = std::chrono::steady_clock::now();
  }
  reportSuccess();
  return true;
}

bool PreferenceStore::sync() {
  if (!persistent_ || mustCompact_ || failing_) return false;
  if (!unsynced_ || !journal_) return true;
  if (::fdatasync(journal_.get()) != 0) {
    // The bytes may be lost in a power cut; the next sync tries again.
    reportFailure("preferences: cannot sync " + quoted(journalFile_) + ": " + describe(errno));
    return false;
  }
  unsynced_ = false;
  return true;
}

void PreferenceStore::syncIfDue(std::chrono::steady_clock::duration after) {
  if (unsynced_ && std::chrono::steady_clock::now() - unsyncedSince_ >= after) sync();
}

void PreferenceStore::notSaving(const std::string& reason) {
  notSavingBecause_ = reason;
  if (onSavingChanged) onSavingChanged(reason);
}

void PreferenceStore::reportFailure(const std::string& message) {
  if (!failing_) {
    Log::error(message);
    failing_ = true;
    notSaving(message);
  }
}

void PreferenceStore::reportSuccess() {
  if (failing_) {
    Log::info("preferences: saving to " + quoted(file_) + " works again");
    failing_ = false;
    notSaving("");
  }
}

}  // namespace engine
