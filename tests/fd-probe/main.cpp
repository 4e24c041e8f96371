// fd-probe ADDRESS: stands in for the program that opens an address in the browser. Writes the
// numbers of the descriptors it was started with, one a line, to the file named by
// $CONVOY_FD_PROBE_OUT, so a test can see what the game let a child inherit.

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main() {
  const char* out = std::getenv("CONVOY_FD_PROBE_OUT");
  if (out == nullptr) return 2;
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return 2;
  std::vector<std::string> fds;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    // Skip the dots and the descriptor this listing itself uses.
    if (name == "." || name == ".." || name == std::to_string(::dirfd(dir))) continue;
    fds.push_back(name);
  }
  ::closedir(dir);
  FILE* file = std::fopen(out, "w");
  if (file == nullptr) return 2;
  for (const std::string& fd : fds) std::fprintf(file, "%s\n", fd.c_str());
  return std::fclose(file) == 0 ? 0 : 2;
}
