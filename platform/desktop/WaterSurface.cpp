#include "platform/desktop/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

constexpr double kStepsPerSecond = 30.0;
// The waves' time wraps after this long (s), before a float loses the fraction of a step.
constexpr double kWrapSeconds = 1200.0;

const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out float vAcross;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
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
