/*
 * Loads a shared module at run time and finds one named symbol in it.
 */
#include "platform/core/ModuleFile.h"

#include <dlfcn.h>

namespace engine {

void* openModuleEntry(const std::filesystem::path& file, const char* entry, std::string_view what, std::string& error) {
  // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
  // keeps the module's symbols out of later lookups.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load the " + std::string(what) + " " + file.string() + ": " + (why ? why : "unknown reason");
    return nullptr;
  }
  void* found = dlsym(handle, entry);
  if (!found) error = file.string() + " is not the " + std::string(what) + " (no " + entry + ")";
  return found;
}

}  // namespace engine
