#include "platform/desktop/SkyClouds.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/GpuMesh.h"
#include "platform/render/SkyMaterial.h"

namespace engine {
namespace {

constexpr int kPictureSize = 256;
// Picture widths a game second the layer drifts by, along x (from the west).
constexpr double kDrift = 0.004;
constexpr int32_t kStepsPerPicture = kPictureSize * 4;

// The dome's gradient, and with CLOUDS the world direction of each pixel for the layer.
const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
#ifdef CLOUDS
out vec3 vDirection;
#endif
void main() {
  float e = aPosition.y;
  vColor = e >= 0.0 ? mix(uHorizon, uTop, sqrt(e)) : mix(uHorizon, uBottom, sqrt(-e));
#ifdef CLOUDS
  vDirection = aPosition;
#endif
  gl_Position = (uRotationProjection * vec4(aPosition, 1.0)).xyww;  // on the far plane
}
)";

// The direction is a point on the dome's flat triangles, a few percent short of unit length: near
// enough for the layer's thinning toward the horizon, and no square root per pixel.
const char* kFragment = R"(in vec3 vColor;
in vec3 vDirection;
uniform sampler2D uClouds;
uniform vec2 uOffset;
uniform float uCover;
uniform vec3 uCloudColor;
out vec4 fragColor;
void main() {
  vec3 color = vColor;
  if (vDirection.y > 0.0) {
    vec2 uv = vDirection.xz / max(vDirection.y, 0.03) * 0.16 + uOffset;
    float d = texture(uClouds, uv).r;
    float low = 1.0 - uCover * 1.1;  // a cover of 1 leaves no gap
    float a = smoothstep(low, low + 0.3, d) * smoothstep(0.0, 0.22, vDirection.y);
    color = mix(color, uCloudColor * (0.74 + 0.26 * d), a * 0.94);
  }
  fragColor = vec4(color, 1.0);
}
)";

uint32_t hash(uint32_t x, uint32_t y, uint32_t octave) {
  uint32_t h = x * 374761393u + y * 668265263u + octave * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

std::vector<uint8_t> SkyClouds::density(int size) {
  std::vector<float> sum(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
  float amplitude = 1.0f;
  // Octaves of value noise whose lattices divide the picture evenly, so that each tiles.
  for (int cells = 4, octave = 0; cells <= size / 4; cells *= 2, ++octave, amplitude *= 0.5f) {
    float cell = static_cast<float>(size) / static_cast<float>(cells);
    auto at = [&](int i, int j) {
      return static_cast<float>(hash(static_cast<uint32_t>(i % cells), static_cast<uint32_t>(j % cells),
                                     static_cast<uint32_t>(octave)) & 0xFFFFu) / 65535.0f;
    };
    for (int y = 0; y < size; ++y) {
      float fy = static_cast<float>(y) / cell;
      int j = static_cast<int>(fy);
      float ty = fy - static_cast<float>(j);
      ty = ty * ty * (3.0f - 2.0f * ty);
      for (int x = 0; x < size; ++x) {
        float fx = static_cast<float>(x) / cell;
        int i = static_cast<int>(fx);
        float tx = fx - static_cast<float>(i);
        tx = tx * tx * (3.0f - 2.0f * tx);
        float top = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
        float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
        sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] +=
            amplitude * (top + (bottom - top) * ty);
      }
    }
  }
  // Stretched to the whole range, so that a sky's cover reads the same whatever the octaves add.
  auto [lo, hi] = std::minmax_element(sum.begin(), sum.end());
  float low = *lo, range = std::max(*hi - *lo, 1e-6f);
  std::vector<uint8_t> out(sum.size());
  std::transform(sum.begin(), sum.end(), out.begin(),
                 [&](float v) { return static_cast<uint8_t>(std::lround((v - low) / range * 255.0f)); });
  return out;
}

std::string SkyClouds::domeVertex(bool clouds) { return std::string(clouds ? "#define CLOUDS 1\n" : "") + kVertex; }

SkyClouds::SkyClouds(bool mipmapped) : program_(domeVertex(true).c_str(), kFragment), texture_(gl::genTexture()) {
  std::vector<uint8_t> pixels = density(kPictureSize);
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPictureSize, kPictureSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // One mipmap level a lookup: half the texels a software rasteriser reads for two, and the
  // clouds are soft enough not to show the step between levels. Without the smaller copies the
  // picture is minified only low over the horizon, where the layer has thinned away.
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

int32_t SkyClouds::step(double gameTime) {
  // Wrapped: the picture tiles, so a whole picture on is where it started.
  double steps = std::floor(gameTime * kDrift * kStepsPerPicture);
  return static_cast<int32_t>(std::fmod(steps, static_cast<double>(kStepsPerPicture)));
}

void SkyClouds::draw(const GpuMesh& dome, std::size_t firstTriangle, const Matrix4& rotationProjection,
                     const SkyMaterial& sky, int32_t step) const {
  program_.use();
  glUniformMatrix4fv(program_.uniform("uRotationProjection"), 1, GL_FALSE, rotationProjection.m.data());
  glUniform3f(program_.uniform("uTop"), sky.top.r, sky.top.g, sky.top.b);
  glUniform3f(program_.uniform("uHorizon"), sky.horizon.r, sky.horizon.g, sky.horizon.b);
  glUniform3f(program_.uniform("uBottom"), sky.bottom.r, sky.bottom.g, sky.bottom.b);
  glUniform3f(program_.uniform("uCloudColor"), sky.cloudColor.r, sky.cloudColor.g, sky.cloudColor.b);
  glUniform1f(program_.uniform("uCover"), std::clamp(sky.clouds, 0.0f, 1.0f));
  float along = static_cast<float>(step) / static_cast<float>(kStepsPerPicture);
  glUniform2f(program_.uniform("uOffset"), -along, 0.0f);
  glUniform1i(program_.uniform("uClouds"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  dome.drawFrom(firstTriangle);
}

}  // namespace engine
