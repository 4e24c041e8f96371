#include "platform/desktop/SdlLibrary.h"

#include <SDL.h>
#include <sched.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

/// Mesa's software rasteriser starts one thread per processor this process may run on. On a
/// small machine that is two, and a frame then waits for whichever of the two is held up longest
/// (by the game's own thread or anything else on the machine); with a few more threads than
/// processors the tiles of a frame are shared out more evenly. Measured at 960 x 640 on two
/// processors: the 95th percentile frame of a transport level about a third shorter with four
/// threads than with two. A hardware driver ignores the setting, and a player's own setting wins.
void askForSoftwareRasterThreads() {
  constexpr int kFewestThreads = 4;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) >= kFewestThreads) return;
  setenv("LP_NUM_THREADS", std::to_string(kFewestThreads).c_str(), 0);
}

}  // namespace

SdlLibrary::SdlLibrary() {
  askForSoftwareRasterThreads();
  SDL_SetMainReady();
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace engine
