#pragma once
// A POSIX file descriptor with exactly one owner, so early returns on error paths cannot leak it.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace engine {

/// Owns one file descriptor and closes it when destroyed; -1 means "none".
class UniqueFd {
 public:
  UniqueFd() = default;
  /// Takes ownership of fd (which may be -1, e.g. straight from a failed open()).
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset(other.release());
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  /// The descriptor, still owned by this object.
  int get() const { return fd_; }
  /// True when a descriptor is held.
  explicit operator bool() const { return fd_ >= 0; }

  /// Gives up ownership without closing.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

  /// Closes the held descriptor (if any) and takes fd instead.
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }

  /// Closes now and reports whether close() succeeded; on NFS and the like it is where a late
  /// write error shows up, so code that must know the bytes arrived checks it.
  bool close() {
    if (fd_ < 0) {
      return true;
    }
    int fd = release();
    return ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

/// Writes all of bytes to fd, resuming after short writes and signals. Returns 0 or the errno of
/// the write that failed (some bytes may have been written by then).
inline int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace engine
