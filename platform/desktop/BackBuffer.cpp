/*
 * Copies the window's back buffer into memory and flips it in place, so it must run after drawing
 * and before the buffers are swapped.
 */
#include "platform/desktop/BackBuffer.h"

#include <algorithm>

#include "platform/desktop/Gl.h"

namespace engine {

std::vector<uint8_t> readBackBuffer(int width, int height) {
  std::vector<uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
  if (rows.empty()) return rows;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> line(stride);
  // Rows trade places from the outside in: with height 5, 0 and 4, then 1 and 3, while row 2
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rows.data() + static_cast<std::size_t>(y) * stride;
    uint8_t* b = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    std::copy(a, a + stride, line.data());
    std::copy(b, b + stride, a);
    std::copy(line.begin(), line.end(), b);
  }
  return rows;
}

}  // namespace engine
