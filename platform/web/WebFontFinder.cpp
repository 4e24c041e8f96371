// The interface's fonts in the page: there is no fontconfig, and the page's file system holds
// the DejaVu Sans faces the desktop prefers, preloaded with the assets (platform/web/CMakeLists.txt).

#include "platform/desktop/FontFinder.h"

namespace engine {

std::string FontFinder::find(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }

}  // namespace engine
