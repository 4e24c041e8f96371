/*
 * Starts a program through two forks and learns over a pipe whether its exec failed. open() checks
 * the address, finds the program, reaps the middle child and then reads the pipe, where an int is
 * the errno of a failed exec.
 */
#include "platform/desktop/UrlLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/UniqueFd.h"

namespace engine {
namespace {

std::string findInPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets an empty last entry count: with "/a:" the second round starts at 3, the string's
  // size, and looks in the current directory, which is what an empty entry means.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

}  // namespace

bool UrlLauncher::acceptable(const std::string& url) {
  if (url.empty() || url.size() > 4096 || url[0] == '-') return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  // The scheme's first letter is checked above. In "https:" the colon is at 5, so this covers
  // places 1 to 4.
  for (std::size_t i = 1; i < colon; ++i) {
    unsigned char c = url[i];
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool UrlLauncher::open(const std::string& url) const {
  if (!acceptable(url)) {
    Log::warning("device: not opening \"" + url + "\": not an address");
    return false;
  }
  std::string program = findInPath(program_);
  if (program.empty()) {
    Log::warning("device: cannot open " + url + ": " + program_ + " is not installed");
    return false;
  }
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::vector<char> prog(program.begin(), program.end()), arg(url.begin(), url.end());
  prog.push_back('\0');
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  int fds[2];
  // Close-on-exec shuts the opener's write end when its exec succeeds, which ends the read below
  // without data.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    Log::warning(std::string("device: cannot open ") + url + ": " + std::strerror(errno));
    return false;
  }
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  pid_t child = fork();
  if (child < 0) {
    Log::warning(std::string("device: cannot open ") + url + ": " + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    // A middle child that leaves at once, so the opener is not our child and never a zombie.
    if (fork() != 0) _exit(0);
    // A session of its own detaches the opener from the terminal this program runs in.
    setsid();
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
    }
    execv(argv[0], argv);
    int e = errno;
    ssize_t ignored = write(writeEnd.get(), &e, sizeof e);
    (void)ignored;
    _exit(127);
  }
  // The parent's copy has to close first, or the read below would wait for an end of file that
  // cannot come.
  writeEnd.reset();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an error number arrives when exec failed.
  int error = 0;
  ssize_t n = 0;
  do {
    // Waits until the exec has succeeded or failed, not until the opener is done.
    n = read(readEnd.get(), &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof error)) {
    Log::warning("device: cannot start " + program + ": " + std::strerror(error));
    return false;
  }
  Log::info("device: opened " + url);
  return true;
}

}  // namespace engine
