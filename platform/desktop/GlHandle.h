/*
 * Makes a separate owning type for each kind of OpenGL object from one template, with the deleting
 * function as its parameter. The gen functions return a bare name, which the caller wraps in the
 * matching handle; from then on the handle deletes it on reset, on move assignment or at its end.
 */
#pragma once
// Owns one OpenGL object name and deletes it with the object. Move-only; a zero name owns nothing.
// The context must still be current when a handle goes, so each owner frees its handles before
// the window drops the context.

#include <utility>

#include "platform/desktop/Gl.h"

namespace engine {

// The function is part of the type, so a handle stores only the name, and a buffer cannot be moved
// into a texture's handle.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  // Takes over the name, so no other handle may hold it. Being explicit, it keeps a plain number
  // from turning into an owner unnoticed.
  explicit GlHandle(GLuint id) : id_(id) {}
  ~GlHandle() { reset(); }
  GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  GlHandle& operator=(GlHandle&& o) noexcept {
    // Without this test, moving a handle onto itself would delete its object.
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // Zeroing the name makes a second call, or the destructor after it, do nothing.
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

namespace gl {
// OpenGL deletes most kinds by count and array; these give the one-name form the template needs.
inline void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void deleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void deleteProgram(GLuint id) { glDeleteProgram(id); }
inline void deleteShader(GLuint id) { glDeleteShader(id); }
inline void deleteQuery(GLuint id) { glDeleteQueries(1, &id); }

// The name starts at 0, so a call that produces nothing yields an empty handle.
inline GLuint genBuffer() { GLuint id = 0; glGenBuffers(1, &id); return id; }
inline GLuint genVertexArray() { GLuint id = 0; glGenVertexArrays(1, &id); return id; }
inline GLuint genTexture() { GLuint id = 0; glGenTextures(1, &id); return id; }
inline GLuint genFramebuffer() { GLuint id = 0; glGenFramebuffers(1, &id); return id; }
inline GLuint genRenderbuffer() { GLuint id = 0; glGenRenderbuffers(1, &id); return id; }
inline GLuint genQuery() { GLuint id = 0; glGenQueries(1, &id); return id; }
}  // namespace gl

using GlBuffer = GlHandle<gl::deleteBuffer>;
using GlVertexArray = GlHandle<gl::deleteVertexArray>;
using GlTexture = GlHandle<gl::deleteTexture>;
using GlFramebuffer = GlHandle<gl::deleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl::deleteRenderbuffer>;
using GlProgramName = GlHandle<gl::deleteProgram>;
using GlShaderName = GlHandle<gl::deleteShader>;
using GlQuery = GlHandle<gl::deleteQuery>;

}  // namespace engine
