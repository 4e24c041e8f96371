// The readers from the video module beside this window module (in the build folder, or in
// lib/convoy when installed).

#include <dlfcn.h>

#include "platform/core/ModuleFile.h"
#include "platform/desktop/VideoLibrary.h"

namespace engine {
namespace {

struct Loaded {
  const VideoCalls* calls = nullptr;
  std::string error;
};

/// The folder of the module this code is in.
std::filesystem::path ownFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&VideoLibrary::calls), &info) == 0 || !info.dli_fname) return {};
  return std::filesystem::path(info.dli_fname).parent_path();
}

Loaded load() {
  Loaded out;
  std::filesystem::path file = ownFolder() / VideoLibrary::kModuleName;
  using Entry = const VideoCalls* (*)();
  auto entry = reinterpret_cast<Entry>(openModuleEntry(file, "convoyVideoCalls", "video module", out.error));
  out.calls = entry ? entry() : nullptr;
  if (entry && !out.calls) out.error = file.string() + " is not the video module (no convoyVideoCalls)";
  return out;
}

}  // namespace

const VideoCalls* VideoLibrary::calls(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.calls) error = loaded.error;
  return loaded.calls;
}

}  // namespace engine
