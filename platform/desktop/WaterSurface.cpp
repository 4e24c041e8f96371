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
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Four trains of waves, long and slow to short and quick, each adding the slope of a sine to the
// normal. The flatter the surface is seen, the more of the sky it shows (Schlick's fresnel).
const char* kFragment = R"(in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uFog;  // end, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
vec2 slope(vec2 p, vec2 d, float k, float a, float w) { return d * (a * k * cos(dot(d, p) * k + uTime * w)); }
void main() {
  vec2 p = vWorld.xz;
  vec2 g = slope(p, vec2(0.8, 0.6), 0.45, 0.12, 1.1) + slope(p, vec2(-0.6, 0.8), 0.9, 0.06, 1.7) +
           slope(p, vec2(0.1, -0.995), 2.1, 0.025, 2.9) + slope(p, vec2(-0.95, -0.31), 4.3, 0.012, 4.1);
  vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
  vec3 v = normalize(uEye - vWorld);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(clamp(r.y, 0.0, 1.0)));
  float deep = smoothstep(0.0, 0.25, min(vUv.y, 1.0 - vUv.y));
  vec3 shallow = vColor.rgb * vec3(1.25, 1.2, 0.8) + vec3(0.06, 0.06, 0.0);
  vec3 body = mix(shallow, vColor.rgb * 0.8, deep) * (uAmbient + uSunColor * max(-uSunDirection.y, 0.0));
  vec3 c = mix(body, sky, fresnel) + uSunColor * (0.9 * pow(max(dot(r, -uSunDirection), 0.0), 160.0));
  float f = clamp((uFog.x - 1.0 / gl_FragCoord.w) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(uFogColor, c, f), mix(vColor.a, 1.0, fresnel));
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
  const Color& ambient = settings.ambientMode == AmbientMode::Flat ? settings.ambientLight : settings.ambientSkyColor;
  glUniform3f(program_.uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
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
