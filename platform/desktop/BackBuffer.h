#pragma once
// Reading back the window's picture, for screenshots.

#include <cstdint>
#include <vector>

namespace engine {

/// The back buffer as RGBA rows, top row first (OpenGL reads bottom-up).
std::vector<uint8_t> readBackBuffer(int width, int height);

}  // namespace engine
