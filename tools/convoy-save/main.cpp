// convoy-save: looks into and writes save files, as one line of JSON.
//   convoy-save dump FILE                    prints the record in FILE
//   convoy-save write FILE [--library NAME]  writes the record read from stdin to FILE
// Exit status: 0 done, 1 damaged file, bad JSON or failed I/O, 2 wrong usage.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/GameDataJson.h"
#include "state/NrbfCodec.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kSynopsis =
    "usage: convoy-save dump FILE\n"
    "       convoy-save write FILE [--library NAME]   (reads one JSON line from stdin)\n"
    "       convoy-save --help\n";

int usage() {
  std::cerr << kSynopsis;
  return kUsage;
}

int help() {
  std::cout << kSynopsis
            << "\n"
               "Looks into and writes Convoy's save file (Data/GameData in the game's data folder),\n"
               "as one line of JSON.\n"
               "\n"
               "  dump FILE         prints the record in FILE\n"
               "  write FILE        writes the record of the JSON line read from standard input to\n"
               "                    FILE, replacing it whole or not at all\n"
               "  --library NAME    the library name recorded in the stream (readers ignore it)\n"
               "\n"
               "Exit status: 0 done, 1 a damaged file, bad JSON or a failed read or write, 2 a wrong\n"
               "command line.\n";
  return 0;
}

int fail(const std::string& message) {
  std::cerr << "convoy-save: " << message << "\n";
  return kFailed;
}

std::string systemError(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor whatever way we leave.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now, so that a failed close is seen.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

// Replaces the file as a whole: a crash leaves either the old save or the new one, never half of it.
void writeAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error(systemError("cannot create a temporary file next to", target));
  FileDescriptor file(fd);
  TemporaryFile temporary(pattern);

  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(systemError("cannot write", temporary.path()));
    written += static_cast<size_t>(n);
  }
  // mkstemp makes the file private; a save file gets what any newly created file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(file.get(), 0666 & ~mask) != 0) {
    throw std::runtime_error(systemError("cannot set permissions of", temporary.path()));
  }
  if (::fsync(file.get()) != 0) throw std::runtime_error(systemError("cannot flush", temporary.path()));
  if (!file.close()) throw std::runtime_error(systemError("cannot close", temporary.path()));
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
    throw std::runtime_error(systemError("cannot replace", target));
  }
  temporary.keep();

  // The rename itself lives in the folder; flush that too. Some file systems refuse, which is fine.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() >= 0) ::fsync(dir.get());
}

int dump(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(systemError("cannot open", path));
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(systemError("cannot read", path));

  const convoy::NrbfReadResult result = convoy::NrbfCodec::read(bytes);
  switch (result.status) {
    case convoy::NrbfReadResult::Status::Record:
      std::cout << convoy::GameDataJson::toJson(result.record) << "\n";
      return std::cout.flush() ? 0 : kFailed;
    case convoy::NrbfReadResult::Status::NotGameData:
      return fail(path.string() + ": not a save record: " + result.message);
    case convoy::NrbfReadResult::Status::Invalid: break;
  }
  return fail(path.string() + ": damaged save file: " + result.message);
}

int write(const std::filesystem::path& path, std::string_view libraryName) {
  std::ostringstream text;
  text << std::cin.rdbuf();
  const convoy::GameDataJsonResult parsed = convoy::GameDataJson::fromJson(text.str());
  if (!parsed.record) return fail(parsed.error);
  try {
    writeAtomically(path, convoy::NrbfCodec::write(*parsed.record, libraryName));
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return help();
  if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
  if (args.size() == 2 && args[0] == "write") return write(args[1], convoy::kDefaultSaveLibraryName);
  if (args.size() == 4 && args[0] == "write" && args[2] == "--library") return write(args[1], args[3]);
  return usage();
}
