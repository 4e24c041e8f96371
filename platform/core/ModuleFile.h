#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Opens the shared module `file` and looks up its entry point `entry`. The module stays loaded
/// until the process ends (RTLD_NODELETE): the libraries it brings in (a graphics driver, FFmpeg)
/// keep threads and exit handlers of their own that must not lose their code. Null, with `error`
/// naming the module as `what` ("window backend", "video module"), when either step fails.
void* openModuleEntry(const std::filesystem::path& file, const char* entry, std::string_view what, std::string& error);

}  // namespace engine
