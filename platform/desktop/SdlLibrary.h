#pragma once
// Holds SDL for the life of the window: the last thing to go, after every window, context and
// sound device, it shuts SDL down.

namespace engine {

class SdlLibrary {
 public:
  SdlLibrary();
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace engine
