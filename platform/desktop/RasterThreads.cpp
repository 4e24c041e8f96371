/*
 * Finds this process's software raster threads by name under Linux's /proc and raises their nice
 * value relative to the calling thread.
 */
#include "platform/desktop/RasterThreads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

int putRasterThreadsBehind() {
  // A priority of -1 is also a valid result, so only errno, cleared beforehand, tells a failure
  // apart.
  errno = 0;
  int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (own == -1 && errno != 0) own = 0;
  // From 0 this gives 10; from 15 it gives 25, which the system caps at 19.
  const int behind = own + kRasterThreadsBehind;  // past the lowest priority, the lowest
  int moved = 0;
  std::error_code error;
  using Tasks = std::filesystem::directory_iterator;
  for (Tasks entry("/proc/self/task", error), end; !error && entry != end; entry.increment(error)) {
    std::string name;
    std::getline(std::ifstream(entry->path() / "comm"), name);
    if (!name.starts_with("llvmpipe-")) continue;
    const std::string tid = entry->path().filename().string();
    id_t id = 0;
    if (std::from_chars(tid.data(), tid.data() + tid.size(), id).ec != std::errc{}) continue;
    if (setpriority(PRIO_PROCESS, id, behind) == 0) ++moved;
  }
  return moved;
}

}  // namespace engine
