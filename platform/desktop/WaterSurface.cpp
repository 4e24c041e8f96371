#include "platform/desktop/WaterSurface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

constexpr double kStepsPerSecond = 30.0;
// The waves' time wraps after this long (s), before a float loses the fraction of a step.
constexpr double kWrapSeconds = 1200.0;

// The two longer trains of waves lift the surface itself (their slopes are the fragment shader's
// first two); its two edges across its width stay where the banks and the quays meet them.
const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out float vAcross;
out vec4 vColor;
float wave(vec2 p, vec2 d, float k, float a, float w) { return a * sin(dot(d, p) * k + uTime * w); }
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  float held = smoothstep(0.0, 0.12, min(aUv.y, 1.0 - aUv.y));
  world.y += held * (wave(world.xz, vec2(0.8, 0.6), 0.45, 0.14, 1.1) + wave(world.xz, vec2(-0.6, 0.8), 1.1, 0.05, 1.9));
  vWorld = world.xyz;
  vAcross = aUv.y;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Three trains of waves, long and slow to short and quick, each adding the slope of a sine to the
// normal. The flatter the surface is seen, the more of the sky it shows (Schlick's fresnel). Each
// pixel costs a software rasteriser: the normal is left unnormalised (the slopes are a few
// percent), powers are products, and the light on the water's body comes as one colour.
const char* kFragment = R"(in vec3 vWorld;
in float vAcross;
in vec4 vColor;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uBodyLight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uFog;  // end, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
vec2 slope(vec2 p, vec2 d, float k, float a, float w) { return d * (a * k * cos(dot(d, p) * k + uTime * w)); }
void main() {
  vec2 p = vWorld.xz;
  vec2 g = slope(p, vec2(0.8, 0.6), 0.45, 0.14, 1.1) + slope(p, vec2(-0.6, 0.8), 1.1, 0.05, 1.9) +
           slope(p, vec2(0.1, -0.995), 2.7, 0.02, 3.3);
  vec3 n = vec3(-g.x, 1.0, -g.y);
  vec3 e = uEye - vWorld;
  vec3 v = e * inversesqrt(dot(e, e));
  float facing = clamp(dot(n, v), 0.0, 1.0);
  float c = 1.0 - facing;
  float c2 = c * c;
  float fresnel = 0.04 + 0.96 * c2 * c2 * c;
  vec3 r = 2.0 * facing * n - v;
  vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  float s = max(dot(r, -uSunDirection), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s; s *= s; s *= s;  // to the 128th
  float deep = smoothstep(0.0, 0.25, min(vAcross, 1.0 - vAcross));
  vec3 body = mix(vColor.rgb * vec3(1.25, 1.2, 0.8) + vec3(0.06, 0.06, 0.0), vColor.rgb * 0.8, deep) * uBodyLight;
  vec3 col = mix(body, sky, fresnel) + uSunColor * (0.9 * s);
  float f = clamp((uFog.x - 1.0 / gl_FragCoord.w) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(uFogColor, col, f), mix(vColor.a, 1.0, fresnel));
}
)";

}  // namespace

WaterSurface::WaterSurface() : program_(kVertex, kFragment) {}

void WaterSurface::subdivide(MeshData& mesh, float cell) {
  if (cell <= 0.0f) return;
  std::vector<uint32_t> kept;
  const std::size_t original = mesh.vertices.size();
  std::size_t added = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const uint32_t* t = &mesh.indices[i];
    // A quad as the plane is written: (a, b, c) and (a, c, d) over four vertices in a row, each
    // triangle maybe wound the other way.
    bool quad = i + 6 <= mesh.indices.size() && t[0] == t[3];
    uint32_t a = t[0];
    if (quad) {
      std::array<uint32_t, 4> seen = {t[1], t[2], t[4], t[5]};
      std::sort(seen.begin(), seen.end());
      quad = a + 3 < original && seen == std::array<uint32_t, 4>{a + 1, a + 2, a + 2, a + 3};
    }
    if (!quad || added > kMostWaveVertices) {
      kept.insert(kept.end(), t, t + 3);
      continue;
    }
    const bool flipped = t[1] != a + 1;
    const MeshVertex q[4] = {mesh.vertices[a], mesh.vertices[a + 1], mesh.vertices[a + 2], mesh.vertices[a + 3]};
    auto steps = [cell](const Vector3& from, const Vector3& to) {
      return std::clamp(static_cast<int>(std::ceil(distance(from, to) / cell)), 1, 256);
    };
    const int nu = steps(q[0].position, q[1].position), nv = steps(q[0].position, q[3].position);
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= nv; ++j) {
      for (int k = 0; k <= nu; ++k) {
        float s = static_cast<float>(k) / static_cast<float>(nu), r = static_cast<float>(j) / static_cast<float>(nv);
        float w[4] = {(1 - s) * (1 - r), s * (1 - r), s * r, (1 - s) * r};
        MeshVertex v;
        v.position = q[0].position * w[0] + q[1].position * w[1] + q[2].position * w[2] + q[3].position * w[3];
        v.normal = q[0].normal * w[0] + q[1].normal * w[1] + q[2].normal * w[2] + q[3].normal * w[3];
        v.u = q[0].u * w[0] + q[1].u * w[1] + q[2].u * w[2] + q[3].u * w[3];
        v.v = q[0].v * w[0] + q[1].v * w[1] + q[2].v * w[2] + q[3].v * w[3];
        v.rgba = q[0].rgba;
        mesh.vertices.push_back(v);
      }
    }
    added += static_cast<std::size_t>((nu + 1) * (nv + 1));
    const auto across = static_cast<uint32_t>(nu + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(nv); ++j) {
      for (uint32_t k = 0; k < static_cast<uint32_t>(nu); ++k) {
        uint32_t p0 = first + j * across + k, p1 = p0 + 1, p2 = p1 + across, p3 = p0 + across;
        if (flipped) {
          kept.insert(kept.end(), {p0, p2, p1, p0, p3, p2});
        } else {
          kept.insert(kept.end(), {p0, p1, p2, p0, p2, p3});
        }
      }
    }
    i += 3;  // the quad's second triangle
  }
  mesh.indices = std::move(kept);
}

int32_t WaterSurface::step(double gameTime) {
  return static_cast<int32_t>(std::floor(std::fmod(std::max(gameTime, 0.0), kWrapSeconds) * kStepsPerSecond));
}

void WaterSurface::begin(const Matrix4& viewProjection, const Vector3& eye, const Vector3& sunDirection,
                         const Color& sunLight, const RenderSettings& settings, float fogEnd, float fogScale,
                         int32_t step) const {
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(program_.uniform("uEye"), eye.x, eye.y, eye.z);
  glUniform1f(program_.uniform("uTime"), static_cast<float>(step / kStepsPerSecond));
  glUniform3f(program_.uniform("uSunDirection"), sunDirection.x, sunDirection.y, sunDirection.z);
  glUniform3f(program_.uniform("uSunColor"), sunLight.r, sunLight.g, sunLight.b);
  // The water faces the sky: its body's light is the sky's ambient light and the sun on a level.
  const Color& ambient = settings.ambientMode == AmbientMode::Flat ? settings.ambientLight : settings.ambientSkyColor;
  float sunUp = std::max(-sunDirection.y, 0.0f);
  glUniform3f(program_.uniform("uBodyLight"), ambient.r + sunLight.r * sunUp, ambient.g + sunLight.g * sunUp,
              ambient.b + sunLight.b * sunUp);
  glUniform3f(program_.uniform("uSkyTop"), settings.sky.top.r, settings.sky.top.g, settings.sky.top.b);
  glUniform3f(program_.uniform("uSkyHorizon"), settings.sky.horizon.r, settings.sky.horizon.g, settings.sky.horizon.b);
  glUniform2f(program_.uniform("uFog"), fogEnd, fogScale);
  glUniform3f(program_.uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
}

void WaterSurface::use(const Matrix4& model) const {
  program_.use();
  glUniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, model.m.data());
}

}  // namespace engine
