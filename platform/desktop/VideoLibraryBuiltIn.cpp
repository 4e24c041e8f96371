// The readers linked into the same program (the tests' static window library).

#include "platform/desktop/VideoLibrary.h"

namespace engine {

const VideoCalls* VideoLibrary::calls(std::string&) { return convoyVideoCalls(); }

}  // namespace engine
