#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <tuple>

#include "platform/core/UniqueFd.h"

namespace engine {
namespace {

// writeAtomically builds temporary names from these two and removeLeftoverTemps recognises them by
// the same two, so they must stay in step.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kTempSuffix = "XXXXXX";  // what mkstemp fills in
constexpr int kMaxAsideAttempts = 10000;

std::string describe(int err) { return std::error_code(err, std::generic_category()).message(); }

// Returning false lets callers report and leave in one statement; a null error just drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error != nullptr) {
    *error = std::move(message);
  }
  return false;
}

std::string quoted(const std::filesystem::path& path) {
  // Appended rather than "'" + ... + "'", which trips a false -Wrestrict in GCC 12 at -O2.
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  // A bare file name has an empty parent, which cannot be opened as a folder; "." means the
  // working directory.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A rename or a new directory entry is only durable once the folder itself is synced.
bool syncFolder(const std::filesystem::path& folder, std::string* error) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) {
    return fail(error, "cannot open folder " + quoted(folder) + ": " + describe(errno));
  }
  // Some file systems cannot sync a directory at all and say so with EINVAL; there is nothing
  // more to be done there, and the data itself was already synced.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) {
    return fail(error, "cannot sync folder " + quoted(folder) + ": " + describe(errno));
  }
  return true;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path asideCandidate(const std::filesystem::path& file, const std::string& stamp,
                                     int attempt) {
  std::string name = file.filename().string() + ".damaged-" + stamp;
  // The first try has no number and the second ends in "-2", which tells apart files set aside
  // within the same second.
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  return file.parent_path() / name;
}

// Moves from to to unless to exists. Returns 0 or an errno (EEXIST when the name is taken).
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
#endif
  // The file system has no RENAME_NOREPLACE; link() refuses an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  // Should the unlink fail, the bytes are still reachable under both names, which is harmless.
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

bool AtomicFile::writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                 std::string* error) {
  const std::filesystem::path folder = folderOf(file);
  std::string tempName =
      (folder / (file.filename().string() + std::string(kTempMarker) + std::string(kTempSuffix)))
          .string();
  UniqueFd fd(::mkostemp(tempName.data(), O_CLOEXEC));
  if (!fd) {
    return fail(error, "cannot create a temporary file beside " + quoted(file) + ": " +
                           describe(errno));
  }
  const std::filesystem::path temp = tempName;
  auto abandon = [&](std::string message) {
    fd.reset();
    ::unlink(temp.c_str());
    return fail(error, std::move(message));
  };

  // mkstemp makes the file private to us; a replaced file keeps whatever mode it had.
  mode_t mode = 0644;
  struct stat existing {};
  if (::lstat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  }
  if (::fchmod(fd.get(), mode) != 0) {
    return abandon("cannot set the mode of " + quoted(temp) + ": " + describe(errno));
  }
  if (int err = writeAll(fd.get(), bytes); err != 0) {
    return abandon("cannot write " + quoted(temp) + ": " + describe(err));
  }
  if (::fsync(fd.get()) != 0) {
    return abandon("cannot sync " + quoted(temp) + ": " + describe(errno));
  }
  if (!fd.close()) {
    return abandon("cannot close " + quoted(temp) + ": " + describe(errno));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    return abandon("cannot rename " + quoted(temp) + " to " + quoted(file) + ": " +
                   describe(errno));
  }
  std::string folderError;
  if (!syncFolder(folder, &folderError)) {
    return fail(error, quoted(file) + " was replaced but may not survive a power cut: " +
                           folderError);
  }
  return true;
}

std::optional<std::string> AtomicFile::readAll(const std::filesystem::path& file,
                                               std::string* error) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    fail(error, "cannot open " + quoted(file) + ": " + describe(errno));
    return std::nullopt;
  }
  std::string bytes;
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    // The size only saves reallocations. The loop reads to the end regardless, so a file that
    // grows or reports size 0 is still read whole.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the read before any data came; trying again loses nothing.
      if (errno == EINTR) {
        continue;
      }
      fail(error, "cannot read " + quoted(file) + ": " + describe(errno));
      return std::nullopt;
    }
    if (got == 0) {
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

namespace {

constexpr std::string_view kAsideMarker = ".damaged-";
constexpr std::size_t kStampSize = 15;  // YYYYMMDD-HHMMSS

// The number after the highest copy of file already kept aside within this stamp's second, so
// that a new copy always sorts after every older one, even after older ones were removed.
int nextAttempt(const std::filesystem::path& file, const std::string& stamp) {
  const std::string base = file.filename().string() + std::string(kAsideMarker) + stamp;
  int next = 1;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == base) {
      next = std::max(next, 2);
    } else if (name.starts_with(base + "-")) {
      int number = 0;
      auto [p, err] = std::from_chars(name.data() + base.size() + 1, name.data() + name.size(), number);
      if (err == std::errc() && p == name.data() + name.size() && number < kMaxAsideAttempts) next = std::max(next, number + 1);
    }
  }
  return next;
}

// The list of what removeOldCopies took away, for a log line.
void noteRemoved(const std::filesystem::path& file, std::string* removed) {
  std::vector<std::filesystem::path> gone = AtomicFile::removeOldCopies(file);
  if (removed == nullptr) return;
  removed->clear();
  for (const auto& path : gone) *removed += (removed->empty() ? "" : ", ") + quoted(path);
}

}  // namespace

std::vector<std::filesystem::path> AtomicFile::removeOldCopies(const std::filesystem::path& file, std::size_t keep) {
  const std::string prefix = file.filename().string() + std::string(kAsideMarker);
  // (stamp, number, path): the stamp sorts as text, the number after it as a number.
  std::vector<std::tuple<std::string, int, std::filesystem::path>> copies;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampSize) continue;
    std::string stamp = name.substr(prefix.size(), kStampSize);
    std::string_view rest = std::string_view(name).substr(prefix.size() + kStampSize);
    int number = 1;
    if (!rest.empty()) {
      auto [end, err] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), number);
      if (rest[0] != '-' || err != std::errc() || end != rest.data() + rest.size()) continue;
    }
    copies.emplace_back(std::move(stamp), number, it->path());
  }
  std::vector<std::filesystem::path> removed;
  if (copies.size() <= keep) return removed;
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + keep < copies.size(); ++i) {
    // A copy is a file, or whatever was renamed aside (a folder of the player's): never its insides.
    if (::remove(std::get<2>(copies[i]).c_str()) == 0) removed.push_back(std::get<2>(copies[i]));
  }
  return removed;
}

std::filesystem::path AtomicFile::keepAside(const std::filesystem::path& file,
                                            std::string* error, std::string* removed) {
  const std::string stamp = timestamp();
  for (int attempt = nextAttempt(file, stamp); attempt <= kMaxAsideAttempts; ++attempt) {
    std::filesystem::path aside = asideCandidate(file, stamp, attempt);
    int err = renameWithoutReplacing(file, aside);
    if (err == EEXIST) {
      continue;
    }
    if (err != 0) {
      fail(error, "cannot rename " + quoted(file) + " to " + quoted(aside) + ": " + describe(err));
      return {};
    }
    // The rename counts even if this fails; the next look at the folder will show it.
    syncFolder(folderOf(file), nullptr);
    noteRemoved(file, removed);
    return aside;
  }
  fail(error, "no free name to keep " + quoted(file) + " aside");
  return {};
}

std::filesystem::path AtomicFile::keepCopyAside(const std::filesystem::path& file,
                                                std::string_view bytes, std::string* error,
                                                std::string* removed) {
  const std::string stamp = timestamp();
  for (int attempt = nextAttempt(file, stamp); attempt <= kMaxAsideAttempts; ++attempt) {
    std::filesystem::path aside = asideCandidate(file, stamp, attempt);
    UniqueFd fd(::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd && errno == EEXIST) {
      continue;
    }
    if (!fd) {
      fail(error, "cannot create " + quoted(aside) + ": " + describe(errno));
      return {};
    }
    int err = writeAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0) {
      err = errno;
    }
    if (err == 0 && !fd.close()) {
      err = errno;
    }
    if (err != 0) {
      fd.reset();
      ::unlink(aside.c_str());
      fail(error, "cannot write " + quoted(aside) + ": " + describe(err));
      return {};
    }
    syncFolder(folderOf(file), nullptr);
    noteRemoved(file, removed);
    return aside;
  }
  fail(error, "no free name to keep a copy of " + quoted(file) + " aside");
  return {};
}

// Must not run during a write to the same file, whose temporary file would match too. Errors are
// ignored: a folder that cannot be read ends the loop, and a file that cannot be removed stays.
void AtomicFile::removeLeftoverTemps(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTempMarker);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For "save.dat", "save.dat.tmp-a1B2c3" matches, but "save.dat.tmp-old" is too short and
    // stays.
    if (name.size() == prefix.size() + kTempSuffix.size() && name.starts_with(prefix)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace engine
