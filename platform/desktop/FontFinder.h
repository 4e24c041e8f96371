#pragma once
// Finds the interface's fonts through fontconfig, as every desktop program does, so that the game
// finds them on any distribution: DejaVu Sans (the look the interface was made with) when it is
// there, else the sans-serif face the system prefers.

#include <string>

namespace engine {

class FontFinder {
 public:
  /// The file of the regular or the bold face (TrueType or OpenType, which the atlas reads), or
  /// empty when fontconfig knows none.
  static std::string find(bool bold);
};

}  // namespace engine
