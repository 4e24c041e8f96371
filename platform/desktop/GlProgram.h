#pragma once
// A linked vertex + fragment shader program. Construction throws std::runtime_error with the
// compiler's log when the sources do not build.

#include <string>

#include "platform/desktop/GlHandle.h"

namespace engine {

class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  void use() const { glUseProgram(program_.get()); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgramName program_;
};

}  // namespace engine
