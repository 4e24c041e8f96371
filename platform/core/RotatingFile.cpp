#include "platform/core/RotatingFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"

namespace engine {

RotatingFile::RotatingFile(std::filesystem::path file, std::size_t limitBytes)
    : file_(std::move(file)), limitBytes_(limitBytes) {}

std::filesystem::path RotatingFile::oldCopy() const { return file_.string() + ".1"; }

std::string RotatingFile::takeNotice() { return std::exchange(notice_, std::string()); }

bool RotatingFile::open(std::string* error) {
  if (fd_) return true;
  fd_ = RegularFile::openForAppend(file_, error);
  if (!fd_ && RegularFile::isLink(file_)) {
    // Lines appended through a link planted there would land wherever it points; the link goes
    // aside like a damaged file and a file of our own takes its place.
    std::string asideError;
    std::string removed;
    std::filesystem::path aside = AtomicFile::keepAside(file_, &asideError, &removed);
    if (aside.empty()) {
      if (error != nullptr) *error += "; it cannot be kept aside either: " + asideError;
      return false;
    }
    notice_ = "'" + file_.string() + "' was a symbolic link; kept it aside as '" + aside.string() + "'" +
              (removed.empty() ? std::string() : " and removed the oldest kept-aside copies: " + removed);
    fd_ = RegularFile::openForAppend(file_, error);
  }
  if (!fd_) return false;
  struct stat info {};
  size_ = ::fstat(fd_.get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
  return true;
}

void RotatingFile::rotate() {
  fd_.reset();
  // Should the rename fail, the file goes on growing past its limit rather than losing lines.
  std::error_code ec;
  std::filesystem::rename(file_, oldCopy(), ec);
  if (ec) rotates_ = false;
}

bool RotatingFile::append(std::string_view bytes, std::string* error) {
  if (!open(error)) return false;
  if (rotates_ && size_ > 0 && size_ + bytes.size() > limitBytes_) {
    rotate();
    if (!open(error)) return false;
  }
  if (int err = writeAll(fd_.get(), bytes); err != 0) {
    if (error != nullptr) *error = "cannot write to '" + file_.string() + "': " + std::error_code(err, std::generic_category()).message();
    // Reopened next time: the file may have been replaced, or the disk freed.
    fd_.reset();
    return false;
  }
  size_ += bytes.size();
  return true;
}

}  // namespace engine
