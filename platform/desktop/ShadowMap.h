#pragma once
// The sun's depth picture of what casts shadows near the camera: an orthographic view along the
// sun over a sphere that holds the part of the camera's view up to `distance`. The sphere's size
// depends only on the camera's field of view, not on where it looks, and its centre moves in
// whole texels of the map, so that the shadows' edges keep still while the camera turns and
// drives (a map that followed the view exactly would crawl under every edge).

#include "platform/core/Vector3.h"
#include "platform/desktop/GlHandle.h"
#include "platform/render/Matrix4.h"

namespace engine {

class ShadowMap {
 public:
  /// A map of `size` x `size` texels over the camera's view up to `distance` metres.
  ShadowMap(int size, float distance);
  /// Aims the sun's view, shining along `sunDirection`, at the camera at `eye` looking along
  /// `forward`, whose view widens by `tanX` and `tanY` a metre ahead.
  void fit(const Vector3& eye, const Vector3& forward, float tanX, float tanY, float nearZ,
           const Vector3& sunDirection);
  /// World to the sun's clip space (what the depth pass draws with; its frustum culls).
  const Matrix4& lightViewProjection() const { return lightViewProjection_; }
  /// World to the map's texture coordinates and depth, all from 0 to 1 inside it.
  Matrix4 textureMatrix() const;
  /// Draws into the map from here (`clear`: emptied first) until end().
  void begin(bool clear);
  void end();
  GLuint texture() const { return texture_.get(); }
  int size() const { return size_; }
  /// The side of the area the map covers, in metres.
  float width() const { return 2.0f * radius_; }

 private:
  int size_;
  float distance_;
  float radius_ = 1.0f;
  Matrix4 lightViewProjection_;
  GlTexture texture_;
  GlFramebuffer framebuffer_;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
