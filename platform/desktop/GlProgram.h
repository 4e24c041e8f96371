#pragma once
// A linked vertex + fragment shader program. Construction throws std::runtime_error with the
// compiler's log when the sources do not build.
//
// Sources are written once, without a #version line, in the common ground of GLSL 3.30 core and
// GLSL ES 3.00 (no implicit int to float, explicit attribute locations): the program adds the
// version line of the context that is current when it is built, and for OpenGL ES the default
// precisions, so that the same renderer serves a desktop context and an ES 3.0 / WebGL 2 one.

#include <string>
#include <string_view>

#include "platform/desktop/GlHandle.h"

namespace engine {

/// The shading language a context speaks.
enum class GlslDialect {
  Core330,  ///< OpenGL 3.3 core: "#version 330 core".
  Es300,    ///< OpenGL ES 3.0 and WebGL 2: "#version 300 es" with default precisions.
};

/// The dialect of the context current on this thread (ES when its version string says so).
GlslDialect currentGlslDialect();

/// `body` as a whole shader of `dialect`: the version line, then for ES the default precisions.
std::string glslSource(GlslDialect dialect, std::string_view body);

class GlProgram {
 public:
  /// Builds from bodies without a version line, in the dialect of the current context.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  void use() const { glUseProgram(program_.get()); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgramName program_;
};

}  // namespace engine
