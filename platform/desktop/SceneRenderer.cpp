#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeMetres = 0.12f;

// The lit programs share this source: the textured one is built with TEXTURED defined, it and
// the one for see-through plain meshes with WITH_ALPHA. A texture's colour is scaled by uTint:
// 1 for a picture, one over its average for a surface (so that it keeps its material's colour on
// the whole). Keeping the texture lookup out of the
// plain programs matters: a software rasteriser pays for a sample on every pixel even when a
// uniform says to skip it; so it does for every value carried from the corners to the pixels,
// which is why the opaque plain program carries its colour without alpha.
// What both kinds of lit program take in, and the ambient light of a normal.
const char* kLitCommon = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
)";

const char* kAmbient = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uAmbientFlat;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
vec3 ambientOf(vec3 n) {
  if (uAmbientFlat != 0) return uAmbientSky;
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
)";

/// A lit program's shader: its defines, then for a vertex shader what it takes in, then the
/// ambient light where `body` lights (the vertex shader at the low quality, the fragment one above).
std::string litShader(const std::string& defines, const char* body, bool vertex, bool lights) {
  return defines + (vertex ? kLitCommon : "") + (lights ? kAmbient : "") + body;
}

const char* kLitVertex = R"(
#ifdef WITH_ALPHA
out vec4 vColor;
#else
out vec3 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec3 n = uNormalMatrix * aNormal;
  float len = length(n);
  vec3 light = vec3(1.0);
  if (len > 0.01) {
    n /= len;
    light = ambientOf(n) + uSunColor * max(dot(n, -uSunDirection), 0.0);
  }
#ifdef WITH_ALPHA
  vColor = vec4(aColor.rgb * light, aColor.a);
#else
  vColor = aColor.rgb * light;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

// Fog goes by the depth in front of the camera, which is the clip w of a perspective camera:
// every pixel has it (gl_FragCoord.w is its inverse), so nothing needs carrying for it.
const char* kLitFragment = R"(
#ifdef WITH_ALPHA
in vec4 vColor;
#else
in vec3 vColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uTint;
#endif
uniform vec2 uFog;  // end, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float f = clamp((uFog.x - 1.0 / gl_FragCoord.w) * uFog.y, 0.0, 1.0);
#ifdef WITH_ALPHA
  vec4 c = vColor;
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  c *= vec4(t.rgb * uTint, t.a);
#endif
  fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
#elif defined(TEXTURED)
  fragColor = vec4(mix(uFogColor, vColor * texture(uTexture, vUv).rgb * uTint, f), 1.0);
#else
  fragColor = vec4(mix(uFogColor, vColor, f), 1.0);
#endif
}
)";

// The per-pixel programs (medium and high quality) share these: defines as above, GLOSS for a
// highlight, SHADOWS for the sun's shadow map, SOFT for four looks into it instead of one.
// Each carries its normal to the pixels besides the colour, the shadow map's coordinates with
// shadows and the way to the eye with a highlight: each is paid for on every pixel, so the
// ground and the buildings (matte) carry no way to the eye.
const char* kPixelVertex = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uEye;
out vec3 vNormal;
#ifdef WITH_ALPHA
out vec4 vColor;
#else
out vec3 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vShadow;
#endif
#ifdef GLOSS
out vec3 vToEye;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = uNormalMatrix * aNormal;
#ifdef WITH_ALPHA
  vColor = aColor;
#else
  vColor = aColor.rgb;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef SHADOWS
  // Looked up a little off the surface, along its normal: a face turned to the sun would
  // otherwise shadow itself in stripes where the map's texels cut through it.
  float len = length(vNormal);
  vec3 off = len > 0.01 ? vNormal * (uShadowNormalOffset / len) : vec3(0.0);
  vShadow = (uShadowMatrix * vec4(world.xyz + off, 1.0)).xyz;
#endif
#ifdef GLOSS
  vToEye = uEye - world.xyz;
#endif
}
)";

const char* kPixelFragment = R"(
in vec3 vNormal;
#ifdef WITH_ALPHA
in vec4 vColor;
#else
in vec3 vColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uTint;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#ifdef GLOSS
in vec3 vToEye;
#endif
uniform vec2 uFog;  // end, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef SHADOWS
// 1 in the sun, 0 in shadow; beyond the map's edge (and fading toward it) everything is in the sun.
float sunlit() {
  vec3 p = vShadow;
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  float fade = smoothstep(0.8, 1.0, max(max(edge.x, edge.y), p.z));
#ifdef SOFT
  float d = uShadowTexel * 0.75;
  float s = 0.25 * (texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
                    texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0)));
#else
  float s = texture(uShadowMap, p);
#endif
  return mix(s, 1.0, fade);
}
#endif
void main() {
  float f = clamp((uFog.x - 1.0 / gl_FragCoord.w) * uFog.y, 0.0, 1.0);
#ifdef WITH_ALPHA
  vec4 c = vColor;
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  c *= vec4(t.rgb * uTint, t.a);
#endif
#else
  vec4 c = vec4(vColor, 1.0);
#endif
  vec3 n = vNormal;
  float len2 = dot(n, n);
  vec3 light = vec3(1.0);
  vec3 highlight = vec3(0.0);
  if (len2 > 0.0001) {
    n *= inversesqrt(len2);
    vec3 ambient = ambientOf(n);
    float diffuse = max(dot(n, -uSunDirection), 0.0);
#ifdef SHADOWS
    float sun = diffuse > 0.0 ? sunlit() : 0.0;
#else
    float sun = 1.0;
#endif
    light = ambient + uSunColor * (diffuse * sun);
#ifdef GLOSS
    vec3 h = normalize(normalize(vToEye) - uSunDirection);
    highlight = uSunColor * (0.6 * sun * pow(max(dot(n, h), 0.0), 48.0));
#endif
  }
  fragColor = vec4(mix(uFogColor, c.rgb * light + highlight, f), c.a);
}
)";

// The shadow pass draws only depth, as the sun sees it. Unlit surfaces (no normal: markers,
// guide arrows, signs that glow) cast nothing: their corners go outside the view, so the
// triangle is clipped away whole.
const char* kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = dot(aNormal, aNormal) > 0.0001 ? uLightViewProjection * (uModel * vec4(aPosition, 1.0))
                                              : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

const char* kShadowFragment = R"(void main() {}
)";

std::string pixelSource(const char* body, bool textured, bool seeThrough, bool gloss, RenderQuality quality) {
  std::string defines = std::string(textured ? "#define TEXTURED 1\n" : "") +
                        (textured || seeThrough ? "#define WITH_ALPHA 1\n" : "") + (gloss ? "#define GLOSS 1\n" : "") +
                        (quality == RenderQuality::High ? "#define SHADOWS 1\n#define SOFT 1\n" : "");
  return litShader(defines, body, body == kPixelVertex, body == kPixelFragment);
}

/// The sun as the sky lets it through: at full strength and a little warm under a clear, bright
/// sky (a saturated top), weaker under grey cloud, and dim and of the sky's own tint at night.
Color sunThroughSky(const SkyMaterial& sky) {
  const Color& top = sky.top;
  const Color& horizon = sky.horizon;
  float most = std::max({top.r, top.g, top.b}), least = std::min({top.r, top.g, top.b});
  float clear = most > 0.0f ? std::clamp((most - least) / most / 0.6f, 0.0f, 1.0f) : 0.0f;
  float bright = std::clamp((0.3f * horizon.r + 0.59f * horizon.g + 0.11f * horizon.b) / 0.85f, 0.0f, 1.0f);
  float strength = bright * (0.55f + 0.45f * clear);
  float warm = clear * bright;
  float h = std::max({horizon.r, horizon.g, horizon.b, 0.01f});
  auto channel = [&](float warmPart, float skyPart) {
    return strength * (warm * warmPart + (1.0f - warm) * std::clamp(skyPart / h, 0.0f, 1.0f));
  };
  return {channel(1.0f, horizon.r), channel(0.95f, horizon.g), channel(0.86f, horizon.b), 1.0f};
}

// The per-vertex textured program for opaque meshes (the still world's surfaces at medium)
// carries its colour without alpha, as the plain one does; see-through ones have their own.
std::string litSource(const char* body, bool textured, bool seeThrough) {
  return litShader(std::string(textured ? "#define TEXTURED 1\n" : "") + (seeThrough ? "#define WITH_ALPHA 1\n" : ""),
                   body, body == kLitVertex, body == kLitVertex);
}

// The sky gradient is worked out at the corners of a dome around the camera, with rings close
// together near the horizon where the colours change fastest: a handful of vertices instead of a
// calculation per pixel (SkyClouds::domeVertex).
const char* kSkyDomeFragment = R"(in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// A panorama needs its lookup per pixel: one triangle over the whole screen.
const char* kSkyTextureVertex = R"(out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyTextureFragment = R"(in vec2 vNdc;
uniform mat4 uInverseRotationProjection;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 p = uInverseRotationProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5, acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927);
  fragColor = vec4(texture(uTexture, uv).rgb, 1.0);
}
)";

constexpr int kSegments = 24;
// The dome's rings, bottom up, in degrees above the horizon.
constexpr std::array<float, 13> kElevations = {-90, -40, -15, -5, -1, 0, 1, 4, 10, 20, 35, 60, 90};

MeshData skyDome() {
  MeshData dome;
  for (float elevation : kElevations) {
    float e = elevation * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i <= kSegments; ++i) {
      // The last column is the first again, to the bit, so that the dome has no crack at its seam.
      float a = static_cast<float>(i % kSegments) / kSegments * 2.0f * std::numbers::pi_v<float>;
      dome.vertices.push_back({{std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)}, {}, 0, 0, 0});
    }
  }
  const uint32_t across = kSegments + 1;
  for (uint32_t ring = 0; ring + 1 < kElevations.size(); ++ring) {
    for (uint32_t i = 0; i < kSegments; ++i) {
      uint32_t v = ring * across + i;
      dome.indices.insert(dome.indices.end(), {v, v + 1, v + across + 1, v, v + across + 1, v + across});
    }
  }
  return dome;
}

/// The first of the dome's triangles that may show: the bands of the dome (bottom up) wholly below
/// where the ground closes the view are left out. The chords between a ring's corners dip below
/// the ring, so a band kept covers at least its own elevations.
std::size_t firstSkyTriangle(const GroundCover& ground, const Vector3& eye, const Matrix4& projection, float nearZ,
                             float farZ) {
  // A point at distance d from the eye lies at least d times this in front of it.
  float tanX = 1.0f / std::abs(projection.at(0, 0)), tanY = 1.0f / std::abs(projection.at(1, 1));
  float cosCorner = 1.0f / std::sqrt(1.0f + tanX * tanX + tanY * tanY);
  // The floor is met in front of the near plane and short of the far one, with room for the depth
  // buffer to tell it from the sky.
  std::optional<float> closed = ground.closedBelow(eye, nearZ / cosCorner + 0.01f, farZ * 0.9f);
  if (!closed) return 0;
  float degrees = *closed * 180.0f / std::numbers::pi_v<float>;
  std::size_t band = 0;
  while (band + 2 < kElevations.size() && kElevations[band + 1] <= degrees) ++band;
  return band * kSegments * 2;
}

void setMatrix(GLint at, const Matrix4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, m.m.data()); }
void setColor(GLint at, const Color& c, float scale = 1.0f) { glUniform3f(at, c.r * scale, c.g * scale, c.b * scale); }

/// The inverse transpose of the upper 3 x 3, for normals.
std::array<float, 9> normalMatrix(const Matrix4& model) {
  Matrix4 inv = model.inverse();
  std::array<float, 9> n{};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) n[col * 3 + row] = inv.at(col, row);
  }
  return n;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures, RenderQuality quality)
    : textures_(textures),
      quality_(quality),
      plain_(litSource(kLitVertex, false, false).c_str(), litSource(kLitFragment, false, false).c_str()),
      plainSeeThrough_(litSource(kLitVertex, false, true).c_str(), litSource(kLitFragment, false, true).c_str()),
      textured_(litSource(kLitVertex, true, false).c_str(), litSource(kLitFragment, true, false).c_str()),
      texturedSeeThrough_(litSource(kLitVertex, true, true).c_str(), litSource(kLitFragment, true, true).c_str()),
      skyDome_(SkyClouds::domeVertex(false).c_str(), kSkyDomeFragment),
      skyTexture_(kSkyTextureVertex, kSkyTextureFragment),
      dome_(skyDome()),
      clouds_(quality == RenderQuality::High),
      emptyVao_(gl::genVertexArray()) {
  if (quality_ == RenderQuality::Low) return;
  auto build = [&](bool textured, bool seeThrough, bool gloss) {
    return GlProgram(pixelSource(kPixelVertex, textured, seeThrough, gloss, quality_).c_str(),
                     pixelSource(kPixelFragment, textured, seeThrough, gloss, quality_).c_str());
  };
  perPixel_.emplace(LitPrograms{build(false, false, false), build(false, false, true), build(false, true, true),
                                build(true, false, false), build(true, false, true)});
  if (quality_ != RenderQuality::High) return;
  shadowDepth_.emplace(kShadowVertex, kShadowFragment);
  shadowMap_.emplace(1024, 45.0f);
}

void SceneRenderer::shake() { shakeLeft_ = kShakeSeconds; }

void SceneRenderer::render(Engine& engine, int width, int height) {
  update(engine, width, height);
  draw(engine, width, height, false);
}

bool SceneRenderer::update(Engine& engine, int width, int height) {
  Camera* camera = Camera::active(engine);
  if (camera && width > 0 && height > 0) {
    Transform& ct = camera->transform();
    float nearZ = std::max(camera->nearClipPlane, 0.01f);
    float farZ = std::max(camera->farClipPlane, nearZ + 0.01f);
    Matrix4 projection = Matrix4::perspective(std::clamp(camera->fieldOfView, 1.0f, 179.0f),
                                              static_cast<float>(width) / static_cast<float>(height), nearZ, farZ);
    Frustum frustum(projection * (Matrix4::translation(ct.position()) * Matrix4::rotation(ct.rotation())).inverse());
    batches_.update(engine, &frustum);
  } else {
    batches_.update(engine);
  }
  Light* sun = Light::sun(engine);
  RenderSettings* settings = RenderSettings::active(engine);
  std::vector<const void*> parts{camera, sun, settings};
  std::vector<float> view;
  auto add = [&view](std::initializer_list<float> values) { view.insert(view.end(), values); };
  auto color = [&add](const Color& c) { add({c.r, c.g, c.b, c.a}); };
  if (camera) {
    Vector3 eye = camera->transform().position();
    Quaternion q = camera->transform().rotation();
    add({eye.x, eye.y, eye.z, q.x, q.y, q.z, q.w, camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane,
         static_cast<float>(camera->clearFlags)});
    color(camera->backgroundColor);
  }
  if (sun) {
    Vector3 d = sun->transform().forward();
    add({d.x, d.y, d.z, sun->intensity});
    color(sun->color);
  }
  std::string sky;
  if (settings) {
    add({static_cast<float>(settings->ambientMode), settings->fog ? 1.0f : 0.0f, settings->fogStartDistance,
         settings->fogEndDistance});
    for (const Color* c : {&settings->ambientLight, &settings->ambientSkyColor, &settings->ambientEquatorColor,
                           &settings->ambientGroundColor, &settings->fogColor, &settings->sky.top,
                           &settings->sky.horizon, &settings->sky.bottom}) {
      color(*c);
    }
    sky = settings->sky.texture.path;
    // The clouds drift with the game's time; a paused game's sky stands still.
    add({settings->sky.clouds, static_cast<float>(settings->sky.clouds > 0 ? SkyClouds::step(engine.time().time()) : 0)});
    color(settings->sky.cloudColor);
  }
  add({static_cast<float>(drewWater_ ? WaterSurface::step(engine.time().time()) : 0)});
  // The camera creeps too in a paused game; what it creeps by is not seen.
  bool viewMoved = view.size() != view_.size() ||
                   !std::equal(view.begin(), view.end(), view_.begin(),
                               [](float a, float b) { return std::abs(a - b) <= SceneBatches::kUnseenMove; });
  bool changed = batches_.changed() || shakeLeft_ > 0 || parts != viewParts_ || viewMoved || sky != skyPicture_;
  if (changed) {
    viewParts_ = std::move(parts);
    view_ = std::move(view);
    skyPicture_ = std::move(sky);
    cloudStep_ = SkyClouds::step(engine.time().time());
    waterStep_ = WaterSurface::step(engine.time().time());
  }
  return changed;
}

void SceneRenderer::prepare(Engine& engine, int width, int height) {
  batches_.prepare(engine);
  draw(engine, width, height, true);
}

void SceneRenderer::draw(Engine& engine, int width, int height, bool hidden) {
  Camera* camera = Camera::active(engine);
  RenderSettings defaults;
  RenderSettings* found = RenderSettings::active(engine);
  const RenderSettings& settings = found ? *found : defaults;

  if (!hidden) glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  lastView_.drawn = false;
  if (!camera || width <= 0 || height <= 0) {
    if (hidden) return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The sky is drawn on every pixel the scene leaves (the dome closes around the camera), so
  // under a sky only the depth needs clearing: a clear costs a software renderer a pass.
  const Color& bg = camera->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  if (!hidden) glClear(camera->clearFlags == CameraClear::Sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Transform& ct = camera->transform();
  Vector3 eye = ct.position();
  if (shakeLeft_ > 0 && !hidden) {
    float t = shakeLeft_ / kShakeSeconds, phase = shakeLeft_ * 90.0f;
    eye += (ct.right() * std::sin(phase) + ct.up() * std::cos(phase * 1.3f)) * (kShakeMetres * t);
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engine.time().unscaledDeltaTime());
  }
  Matrix4 rotation = Matrix4::rotation(ct.rotation());
  Matrix4 view = (Matrix4::translation(eye) * rotation).inverse();
  float nearZ = std::max(camera->nearClipPlane, 0.01f);
  float farZ = std::max(camera->farClipPlane, nearZ + 0.01f);
  Matrix4 projection = Matrix4::perspective(std::clamp(camera->fieldOfView, 1.0f, 179.0f),
                                            static_cast<float>(width) / static_cast<float>(height), nearZ, farZ);
  Matrix4 viewProjection = projection * view;
  Frustum frustum(viewProjection);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise as seen from outside in this left-handed world

  Light* sun = Light::sun(engine);
  Vector3 sunDir = sun ? sun->transform().forward().normalized() : Vector3{0, -1, 0};
  Color sunColor = sun ? sun->color : Color{0, 0, 0, 1};
  float sunStrength = sun ? std::max(sun->intensity, 0.0f) : 0.0f;
  if (perPixel_) {
    Color through = sunThroughSky(settings.sky);
    sunColor = {sunColor.r * through.r, sunColor.g * through.g, sunColor.b * through.b, 1.0f};
  }
  // The sun's depth picture first; a sun below the horizon or out casts nothing.
  bool shadows = shadowMap_ && sunStrength > 0.0f && sunDir.y < -0.05f;
  if (shadows) {
    float tanX = 1.0f / std::abs(projection.at(0, 0)), tanY = 1.0f / std::abs(projection.at(1, 1));
    shadowMap_->fit(eye, ct.forward(), tanX, tanY, nearZ, sunDir);
    shadowMap_->begin(!hidden);
    shadowDepth_->use();
    setMatrix(shadowDepth_->uniform("uLightViewProjection"), shadowMap_->lightViewProjection());
    // Both faces cast (a plane's back too); the offset keeps a lit face from shadowing itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    GLint modelAt = shadowDepth_->uniform("uModel");
    batches_.drawCasters(Frustum(shadowMap_->lightViewProjection()),
                         [&](const Matrix4& m, const std::string&) { setMatrix(modelAt, m); });
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    shadowMap_->end();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);
  }
  bool flat = settings.ambientMode == AmbientMode::Flat;
  // Without fog the fog starts beyond anything a camera draws.
  float fogStart = settings.fog ? settings.fogStartDistance : 1e9f;
  float fogEnd = settings.fog ? std::max(settings.fogEndDistance, fogStart + 0.01f) : 2e9f;
  lastView_ = {true, viewProjection, eye, ct.right(), ct.up(), ct.forward(), fogEnd, 1.0f / (fogEnd - fogStart),
               settings.fogColor};
  // The programs of this quality: opaque matte, opaque glossy, see-through, textured matte,
  // textured glossy and textured see-through.
  std::array<const GlProgram*, 6> lit = {&plain_, &plain_, &plainSeeThrough_, &textured_, &textured_,
                                         &texturedSeeThrough_};
  // At medium the still world (flat faces almost all, where light per vertex is the same as
  // per pixel) keeps the per-vertex programs: lighting every pixel of the ground and the
  // buildings cost level 4's sailing about 4 ms a frame on two cores.
  if (perPixel_ && quality_ == RenderQuality::High) {
    lit = {&perPixel_->plain, &perPixel_->gloss, &perPixel_->seeThrough, &perPixel_->textured,
           &perPixel_->texturedGloss, &perPixel_->texturedGloss};
  } else if (perPixel_) {
    lit = {&plain_, &perPixel_->gloss, &perPixel_->seeThrough, &textured_, &perPixel_->texturedGloss,
           &perPixel_->texturedGloss};
  }
  Matrix4 shadowMatrix = shadows ? shadowMap_->textureMatrix() : Matrix4::translation({0, 0, -10});
  for (std::size_t i = 0; i < lit.size(); ++i) {
    auto before = lit.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(lit.begin(), before, lit[i]) != before) continue;  // set up already
    const GlProgram* p = lit[i];
    p->use();
    setMatrix(p->uniform("uViewProjection"), viewProjection);
    glUniform3f(p->uniform("uSunDirection"), sunDir.x, sunDir.y, sunDir.z);
    setColor(p->uniform("uSunColor"), sunColor, sunStrength);
    glUniform1i(p->uniform("uAmbientFlat"), flat ? 1 : 0);
    setColor(p->uniform("uAmbientSky"), flat ? settings.ambientLight : settings.ambientSkyColor);
    setColor(p->uniform("uAmbientEquator"), settings.ambientEquatorColor);
    setColor(p->uniform("uAmbientGround"), settings.ambientGroundColor);
    glUniform2f(p->uniform("uFog"), fogEnd, 1.0f / (fogEnd - fogStart));
    setColor(p->uniform("uFogColor"), settings.fogColor);
    glUniform1i(p->uniform("uTexture"), 0);
    glUniform3f(p->uniform("uTint"), 1, 1, 1);
    if (perPixel_) {
      glUniform3f(p->uniform("uEye"), eye.x, eye.y, eye.z);
      // Without a map this frame every pixel reads as beyond its edge: in the sun.
      setMatrix(p->uniform("uShadowMatrix"), shadowMatrix);
      glUniform1i(p->uniform("uShadowMap"), 1);
      if (shadowMap_) {
        glUniform1f(p->uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowMap_->size()));
        glUniform1f(p->uniform("uShadowNormalOffset"),
                    2.0f * shadowMap_->width() / static_cast<float>(shadowMap_->size()));
      }
    }
  }
  // The water has the same sun as the lit programs (its colour through the weather too).
  water_.begin(viewProjection, eye, sunDir,
               {sunColor.r * sunStrength, sunColor.g * sunStrength, sunColor.b * sunStrength, 1},
               settings, fogEnd, 1.0f / (fogEnd - fogStart), waterStep_);
  bool sawWater = false;
  const GlProgram* current = nullptr;
  const GlProgram* plain = lit[0];  // the see-through ones in the see-through passes
  const GlProgram* gloss = lit[1];
  const GlProgram* texturedStill = lit[3];
  const GlProgram* texturedOwn = lit[4];
  static const Matrix4 identity;
  Matrix4 lastModel;
  auto prepare = [&](const Matrix4& m, const std::string& texture) {
    if (texture == SceneBatches::kWater) {
      if (current != &water_.program() || !(m == lastModel)) water_.use(m);
      current = &water_.program();
      lastModel = m;
      sawWater = true;
      return;
    }
    // A surface is the detail of a plain colour: the low quality draws the colour alone.
    bool surface = texture.starts_with(SceneBatches::kSurface);
    TextureCache::Surface tex;
    if (surface && perPixel_) {
      tex = textures_.surface(texture.substr(SceneBatches::kSurface.size()), quality_ == RenderQuality::High);
    } else if (!surface && !texture.empty()) {
      tex.texture = textures_.get(texture);
    }
    // What is baked into the still batches (drawn as they lie) is matte; what is drawn on its
    // own (a vehicle, a character, a door) shines.
    bool still = m == identity;
    const GlProgram* want = tex.texture ? (still ? texturedStill : texturedOwn) : still ? plain : gloss;
    if (want != current || !(m == lastModel)) {
      if (want != current) want->use();
      current = want;
      setMatrix(want->uniform("uModel"), m);
      std::array<float, 9> n = normalMatrix(m);
      glUniformMatrix3fv(want->uniform("uNormalMatrix"), 1, GL_FALSE, n.data());
      lastModel = m;
    }
    if (tex.texture) {
      glUniform3f(want->uniform("uTint"), tex.tint.r, tex.tint.g, tex.tint.b);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex.texture);
    }
  };
  batches_.drawStanding(frustum, eye, nearZ, false, prepare);
  glDepthFunc(GL_LESS);
  batches_.drawWide(frustum, false, prepare);
  glDepthFunc(GL_LEQUAL);

  if (camera->clearFlags == CameraClear::Sky) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Matrix4 rotationProjection = projection * rotation.inverse();
    GLuint tex = settings.sky.texture.empty() ? 0 : textures_.get(settings.sky.texture.path);
    if (tex) {
      skyTexture_.use();
      setMatrix(skyTexture_.uniform("uInverseRotationProjection"), rotationProjection.inverse());
      glUniform1i(skyTexture_.uniform("uTexture"), 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
      glBindVertexArray(emptyVao_.get());
      glDrawArrays(GL_TRIANGLES, 0, 3);
    } else if (settings.sky.clouds > 0) {
      clouds_.draw(dome_, firstSkyTriangle(batches_.ground(), eye, projection, nearZ, farZ), rotationProjection,
                   settings.sky, cloudStep_);
    } else {
      skyDome_.use();
      setMatrix(skyDome_.uniform("uRotationProjection"), rotationProjection);
      setColor(skyDome_.uniform("uTop"), settings.sky.top);
      setColor(skyDome_.uniform("uHorizon"), settings.sky.horizon);
      setColor(skyDome_.uniform("uBottom"), settings.sky.bottom);
      dome_.drawFrom(firstSkyTriangle(batches_.ground(), eye, projection, nearZ, farZ));
    }
    glEnable(GL_CULL_FACE);
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  current = nullptr;
  plain = lit[2];
  gloss = lit[2];
  texturedStill = lit[5];
  texturedOwn = lit[5];
  batches_.drawWide(frustum, true, prepare);
  batches_.drawStanding(frustum, eye, nearZ, true, prepare);
  if (!hidden) drewWater_ = sawWater;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace engine
