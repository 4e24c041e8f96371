/*
 * Turns the effects' particles and the rain's splashes into blended quads, rebuilt on the CPU for
 * each picture. render() has gather() fill particles_, sorts them, writes six vertices for each
 * one that shows and draws them in two runs, ordinary blending before additive. Splashes are not
 * stored from picture to picture: their place and age follow from the time and their cell.
 * changed() compares the time and what shows with its own previous call, so each call moves that
 * state on.
 */
#include "platform/desktop/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RainEffect.h"

namespace engine {
namespace {

// Each pixel costs a software rasteriser: the sprite carries only its corner and colour, and its
// soft round edge is two products.
const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Edge falls from 1 at the centre to 0 on the unit circle: halfway out it is 0.75, which leaves
// 0.5625 of the alpha. The quad's corners, where the product is 2, are discarded.
const char* kFragment = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - dot(vCorner, vCorner);
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge * edge);
}
)";

constexpr int kFloats = 9;  // position, corner, colour
constexpr float kSquare = 30.0f;
constexpr float kCell = 3.0f;
constexpr double kSplashPeriod = 0.3;
constexpr float kSplashLife = 0.25f;

float densityOf(RenderQuality quality) { return quality == RenderQuality::Low ? 0.4f : 1.0f; }

}  // namespace

ParticleRenderer::ParticleRenderer(RenderQuality quality)
    : quality_(quality), program_(kVertex, kFragment), vao_(gl::genVertexArray()), buffer_(gl::genBuffer()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  constexpr GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  // The vertex array records the buffer bound at this moment, so the buffer has to be bound before
  // the pointers are set.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
}

void ParticleRenderer::rainSplashes(double now, const Vector3& eye, const Vector3& forward, int count, float ground,
                                    std::vector<EffectParticle>& out) {
  if (count <= 0) return;
  // The drops land in world cells, so they keep their places as the camera moves; the square
  // lies mostly ahead of the camera, where they are seen.
  Vector3 ahead = Vector3{forward.x, 0.0f, forward.z}.normalized();
  float cx = eye.x + ahead.x * 10.0f, cz = eye.z + ahead.z * 10.0f;
  constexpr int kAcross = static_cast<int>(kSquare / kCell);
  // Slots per cell, rounded up, and the share of them in use: a count of 250 over 100 cells gives
  // 3 slots and a share of 250/300, so the total comes out near the count, not exactly at it.
  int slots = (count + kAcross * kAcross - 1) / (kAcross * kAcross);
  float share = static_cast<float>(count) / static_cast<float>(slots * kAcross * kAcross);
  int i0 = static_cast<int>(std::floor((cx - kSquare / 2) / kCell));
  int k0 = static_cast<int>(std::floor((cz - kSquare / 2) / kCell));
  for (int i = i0; i < i0 + kAcross; ++i) {
    for (int k = k0; k < k0 + kAcross; ++k) {
      for (int s = 0; s < slots; ++s) {
        auto cell = static_cast<uint32_t>(i * 7919 + k * 104729 + s * 31);
        if (Effects::chance(cell, 0, 0, 0) > share) continue;
        // Each slot's cycle is shifted by its own amount, so that the splashes do not all land at
        // once; the cycle's number then picks a new place in the cell.
        double shifted = now + Effects::chance(cell, 0, 0, 1) * kSplashPeriod;
        auto cycle = static_cast<uint32_t>(static_cast<int64_t>(std::floor(shifted / kSplashPeriod)));
        // Age as a fraction of the splash's life, subtracted in double because a float loses fine
        // steps at large times. At 0.1 s into the cycle it is 0.4; from 0.25 s to 0.3 s the slot
        // stays empty.
        float x = static_cast<float>(shifted - std::floor(shifted / kSplashPeriod) * kSplashPeriod) / kSplashLife;
        if (x >= 1.0f) continue;
        Vector3 at{(static_cast<float>(i) + Effects::chance(cell, cycle, 1, 2)) * kCell, ground,
                   (static_cast<float>(k) + Effects::chance(cell, cycle, 1, 3)) * kCell};
        if ((at - eye).lengthSquared() > 20.0f * 20.0f) continue;
        EffectParticle ring;
        ring.position = at;
        ring.size = 0.04f + 0.18f * std::sqrt(x);
        ring.color = {0.9f, 0.93f, 0.97f, 0.7f * (1.0f - x)};
        ring.flat = true;
        out.push_back(ring);
        EffectParticle spray;
        spray.position = at + Vector3{0.0f, 0.06f + 0.1f * x, 0.0f};
        spray.size = 0.015f;
        spray.along = {0.0f, 0.07f, 0.0f};
        spray.color = {0.9f, 0.93f, 0.97f, 0.6f * (1.0f - x)};
        out.push_back(spray);
      }
    }
  }
}

void ParticleRenderer::gather(Engine& engine, const Vector3& eye, const Vector3& forward) {
  bool ambient = quality_ != RenderQuality::Low;
  engine.effects().particles(engine.time().time(), densityOf(quality_), ambient, particles_);
  if (!ambient) return;
  for (RainEffect* rain : engine.liveComponents<RainEffect>()) {
    if (!rain->isActiveAndEnabled() || rain->drops <= 0) continue;
    rainSplashes(engine.time().time(), eye, forward, std::min(rain->splashes, 1000), rain->ground, particles_);
  }
}

bool ParticleRenderer::changed(Engine& engine) {
  double now = engine.time().time();
  bool shows = engine.effects().live(now) > 0;
  // The same conditions as in gather(), which adds no splashes at low quality; the two have to
  // agree.
  if (!shows && quality_ != RenderQuality::Low) {
    for (RainEffect* rain : engine.liveComponents<RainEffect>()) {
      shows = shows || (rain->isActiveAndEnabled() && rain->drops > 0 && rain->splashes > 0);
    }
  }
  // The previous answer counts too: when the last particle has gone, one more change is reported
  // so that it vanishes from the picture. While the time stands still, nothing moves.
  bool changed = (shows || showed_) && now != time_;
  showed_ = shows;
  time_ = now;
  return changed;
}

void ParticleRenderer::render(Engine& engine, const SceneRenderer::View& view) {
  if (!view.drawn) return;
  gather(engine, view.eye, view.forward);
  if (particles_.empty()) return;
  // Smoke and dust farthest first, then the light, which adds up in any order.
  auto depth = [&view](const EffectParticle& p) { return dot(p.position - view.eye, view.forward); };
  std::sort(particles_.begin(), particles_.end(), [&](const EffectParticle& a, const EffectParticle& b) {
    if (a.additive != b.additive) return b.additive;
    return !a.additive && depth(a) > depth(b);
  });
  vertices_.clear();
  std::size_t firstAdded = 0;
  bool sawAdded = false;
  for (const EffectParticle& p : particles_) {
    float d = depth(p);
    // A sprite reaches beyond its centre, so one of size 0.5 is kept until its centre is 0.45
    // behind the eye.
    if (d < 0.05f - p.size) continue;
    float fog = std::clamp((view.fogEnd - d) * view.fogScale, 0.0f, 1.0f);
    Color c = p.color;
    if (p.additive) {
      // Added light fades out in fog; mixing in the fog's colour would brighten what is behind it.
      c.a *= fog;
    } else {
      c = {view.fogColor.r + (c.r - view.fogColor.r) * fog, view.fogColor.g + (c.g - view.fogColor.g) * fog,
           view.fogColor.b + (c.b - view.fogColor.b) * fog, c.a};
    }
    if (c.a <= 0.004f) continue;
    if (p.additive && !sawAdded) {
      sawAdded = true;
      // The sort put additive particles last, so every vertex from here on is additive. Counting
      // vertices written, not particles, leaves out the skipped ones: three sprites kept before
      // give 18.
      firstAdded = vertices_.size() / kFloats;
    }
    Vector3 a, b;
    if (p.flat) {
      a = {p.size, 0, 0};
      b = {0, 0, p.size};
    } else if (p.along.lengthSquared() > 1e-8f) {
      // A streak runs along its own axis and turns its width towards the eye. The rain's spray,
      // 0.07 along and 0.015 in size, gets a half length of 0.085 and a half width of 0.015.
      Vector3 side = cross(p.along, view.eye - p.position).normalized();
      a = p.along + p.along.normalized() * p.size;
      b = side * p.size;
    } else {
      a = view.right * p.size;
      b = view.up * p.size;
    }
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : kCorners) {
      Vector3 at = p.position + a * corner[0] + b * corner[1];
      vertices_.insert(vertices_.end(), {at.x, at.y, at.z, corner[0], corner[1], c.r, c.g, c.b, c.a});
    }
  }
  std::size_t total = vertices_.size() / kFloats;
  if (total == 0) return;
  if (!sawAdded) firstAdded = total;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The sprites are hidden by nearer things in the depth buffer but write no depth, or one's faint
  // edge would cut away another drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  if (firstAdded > 0) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(firstAdded));
  }
  if (firstAdded < total) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstAdded), static_cast<GLsizei>(total - firstAdded));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Clearing the depth buffer obeys this mask too, so it has to be on again for whatever draws
  // next.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
