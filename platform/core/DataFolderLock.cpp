#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {
namespace {

std::string describe(int err) { return std::error_code(err, std::generic_category()).message(); }

// The holder's process number as it wrote it, or empty.
std::string holderOf(int fd) {
  char text[32] = {};
  ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return {};
  int pid = 0;
  auto [end, ec] = std::from_chars(text, text + got, pid);
  return ec == std::errc() && pid > 0 ? std::to_string(pid) : std::string();
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  // Never through a link someone put there, and never waiting on a FIFO.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  fd_.reset(::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644));
  bool writable = static_cast<bool>(fd_);
  if (!fd_ && (errno == EACCES || errno == EROFS)) fd_.reset(::open(file.c_str(), O_RDONLY | kFlags));
  if (!fd_) {
    problem_ = "cannot open " + file.string() + ": " + describe(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = file.string() + " is not a file";
    fd_.reset();
    return;
  }
  if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      state_ = State::InUse;
      std::string holder = holderOf(fd_.get());
      problem_ = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") + " is using the data folder " +
                 folder.string();
    } else {
      problem_ = "cannot lock " + file.string() + ": " + describe(err);
    }
    fd_.reset();
    return;
  }
  state_ = State::Held;
  if (writable && ::ftruncate(fd_.get(), 0) == 0) {
    std::string pid = std::to_string(::getpid()) + "\n";
    // Only a help for the message of a second start; the lock itself is what counts.
    [[maybe_unused]] ssize_t ignored = ::pwrite(fd_.get(), pid.data(), pid.size(), 0);
  }
}

}  // namespace engine
