/*
 * Opens files by name and accepts only regular ones, turning each refusal into a message for the
 * caller. Both openers use a non-blocking open, then fstat the descriptor they got and clear
 * O_NONBLOCK before handing over or reading. The reader returns its outcome as a status with the
 * bytes, while the append opener returns a descriptor that is empty on failure. No state is kept
 * between calls.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace engine {
namespace {

std::string describe(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string quoted(const std::filesystem::path& path) {
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

void clearNonBlocking(int fd) {
  // The current flags are read first so that only O_NONBLOCK is dropped; O_APPEND, for one, has to
  // survive this.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// O_NONBLOCK keeps the open itself from waiting for the other end of a FIFO; it is cleared again
// once the descriptor is known to be a plain file (where it means nothing anyway).
bool mustBeRegular(int fd, const std::filesystem::path& file, std::string& error) {
  struct stat info {};
  // Asking the descriptor rather than the path means the object checked is the one later written,
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = "cannot look at " + quoted(file) + ": " + describe(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = quoted(file) + " is " + kindOf(info.st_mode) + ", not a file";
    return false;
  }
  clearNonBlocking(fd);
  return true;
}

}  // namespace

RegularFile::Contents RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
  Contents out;
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow));
  if (!fd) {
    // Saved at once, because the lstat in isLink can overwrite errno before the later branches
    // look at it.
    int err = errno;
    // ELOOP also comes from a loop of links among the parent folders, so isLink confirms that the
    // last component itself is the link.
    if (err == ELOOP && links == Links::Refuse && isLink(file)) {
      out.status = Status::Link;
      out.error = quoted(file) + " is a symbolic link, not a file";
    } else if (err == ENOENT) {
      out.status = Status::Missing;
      out.error = quoted(file) + " does not exist";
    } else if (err == ENXIO) {
      out.status = Status::NotRegular;  // a socket
      out.error = quoted(file) + " is a socket, not a file";
    } else {
      out.status = Status::Unreadable;
      out.error = "cannot open " + quoted(file) + ": " + describe(err);
    }
    return out;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    out.status = Status::Unreadable;
    out.error = "cannot look at " + quoted(file) + ": " + describe(errno);
    return out;
  }
  // A read-only open of a folder succeeds, so folders are caught here and not by the open.
  if (!S_ISREG(info.st_mode)) {
    out.status = Status::NotRegular;
    out.error = quoted(file) + " is " + kindOf(info.st_mode) + ", not a file";
    return out;
  }
  clearNonBlocking(fd.get());
  // A file of exactly maxBytes passes; one byte more is refused before any memory is reserved for
  // it.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    out.status = Status::TooLarge;
    out.error = quoted(file) + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " such a file may have";
    return out;
  }
  out.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A signal arrived before any data was transferred, so repeating the read loses nothing.
      if (errno == EINTR) continue;
      out.status = Status::Unreadable;
      out.error = "cannot read " + quoted(file) + ": " + describe(errno);
      out.bytes.clear();
      return out;
    }
    // End of file. An empty file gets here on the first pass and counts as Read with empty bytes.
    if (got == 0) break;
    // The file may still be growing under us; the limit holds for what is read, not the size seen.
    if (out.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      // With a limit of 100, a file seen at 90 bytes that has grown to 120 ends here, and the
      // partial content is dropped.
      out.status = Status::TooLarge;
      out.error = quoted(file) + " holds more than the " + std::to_string(maxBytes) + " bytes such a file may have";
      out.bytes.clear();
      return out;
    }
    out.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  out.status = Status::Read;
  return out;
}

UniqueFd RegularFile::openForAppend(const std::filesystem::path& file, std::string* error) {
  UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644));
  std::string message;
  if (!fd) {
    int err = errno;
    // ENXIO: a FIFO that nobody reads.
    if (err == ELOOP && isLink(file)) message = quoted(file) + " is a symbolic link, not a file";
    else if (err == ENXIO) message = quoted(file) + " is a FIFO or socket, not a file";
    else message = "cannot open " + quoted(file) + ": " + describe(err);
  } else if (!mustBeRegular(fd.get(), file, message)) {
    // Closes the refused descriptor, so the caller sees the same empty result as after a failed
    // open.
    fd.reset();
  }
  // The caller's string is left untouched on success, and a null pointer means no message is
  // wanted.
  if (!fd && error != nullptr) *error = message;
  return fd;
}

bool RegularFile::isLink(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void RegularFile::ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace engine
