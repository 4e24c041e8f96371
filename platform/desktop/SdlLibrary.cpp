/*
 * Marks SDL ready without its own main, then quits it on destruction.
 */
#include "platform/desktop/SdlLibrary.h"

#include <SDL.h>

namespace engine {

SdlLibrary::SdlLibrary() { SDL_SetMainReady(); }

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace engine
