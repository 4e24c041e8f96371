#include "platform/desktop/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Quaternion.h"

namespace engine {
namespace {

/// Sees from -1 to 1 across and up, and from `nearZ` to `farZ` ahead, as -1 to 1 in depth.
Matrix4 orthographic(float halfWidth, float nearZ, float farZ) {
  Matrix4 r;
  r.at(0, 0) = 1.0f / halfWidth;
  r.at(1, 1) = 1.0f / halfWidth;
  r.at(2, 2) = 2.0f / (farZ - nearZ);
  r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

// How far beyond the sphere, toward the sun, casters are still taken in: a helicopter high over
// the view or a tall building outside it still lays its shadow inside.
constexpr float kCastersAbove = 150.0f;

}  // namespace

ShadowMap::ShadowMap(int size, float distance)
    : size_(size), distance_(distance), texture_(gl::genTexture()), framebuffer_(gl::genFramebuffer()) {
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared as it is sampled, with the four nearest texels' answers blended: soft by a texel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.get(), 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) throw std::runtime_error("the shadow map's framebuffer cannot be drawn into");
}

void ShadowMap::fit(const Vector3& eye, const Vector3& forward, float tanX, float tanY, float nearZ,
                    const Vector3& sunDirection) {
  // The sphere through the corners of the view's slice from the near plane to `distance_`, its
  // centre on the view's axis: a corner at depth z lies sqrt(k) z off the axis.
  float k = tanX * tanX + tanY * tanY;
  float d = std::max(distance_, nearZ + 0.1f);
  float centre = std::min((nearZ + d) * (k + 1.0f) * 0.5f, d);
  radius_ = std::sqrt(k * d * d + (d - centre) * (d - centre));
  Vector3 sun = sunDirection.normalized();
  Vector3 up = std::abs(sun.y) > 0.99f ? Vector3::forward() : Vector3::up();
  Matrix4 toLight = Matrix4::rotation(Quaternion::lookRotation(sun, up)).inverse();
  Vector3 c = toLight.transformPoint(eye + forward.normalized() * centre);
  float texel = 2.0f * radius_ / static_cast<float>(size_);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  lightViewProjection_ = orthographic(radius_, -radius_ - kCastersAbove, radius_) * Matrix4::translation(-c) * toLight;
}

Matrix4 ShadowMap::textureMatrix() const {
  return Matrix4::translation({0.5f, 0.5f, 0.5f}) * Matrix4::scaling({0.5f, 0.5f, 0.5f}) * lightViewProjection_;
}

void ShadowMap::begin(bool clear) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glViewport(0, 0, size_, size_);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace engine
