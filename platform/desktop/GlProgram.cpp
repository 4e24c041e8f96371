/*
 * Builds a linked shader program from two bodies: the constructor asks the current context for its
 * dialect, compile() puts the matching header before each body, and the linked result stays in
 * program_. A context has to be current on the thread throughout, and a failed compile or link
 * throws with the driver's log.
 */
#include "platform/desktop/GlProgram.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {

GlslDialect currentGlslDialect() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // An ES context's version string begins with these nine characters; without a string, the
  // desktop dialect is taken.
  return version && std::strncmp(version, "OpenGL ES", 9) == 0 ? GlslDialect::Es300 : GlslDialect::Core330;
}

std::string glslSource(GlslDialect dialect, std::string_view body) {
  std::string out = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                  : "#version 330 core\n";
  out += body;
  return out;
}

namespace {

GlShaderName compile(GLenum kind, GlslDialect dialect, const char* body) {
  const std::string whole = glslSource(dialect, body);
  const char* source = whole.c_str();
  GlShaderName shader(glCreateShader(kind));
  glShaderSource(shader.get(), 1, &source, nullptr);
  glCompileShader(shader.get());
  GLint ok = 0;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so that a reported length of 0 still leaves a valid empty
    // string to append.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader.get(), length, nullptr, log.data());
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GlslDialect dialect = currentGlslDialect();
  GlShaderName vs = compile(GL_VERTEX_SHADER, dialect, vertexSource);
  GlShaderName fs = compile(GL_FRAGMENT_SHADER, dialect, fragmentSource);
  program_ = GlProgramName(glCreateProgram());
  glAttachShader(program_.get(), vs.get());
  glAttachShader(program_.get(), fs.get());
  glLinkProgram(program_.get());
  GLint ok = 0;
  glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_.get(), length, nullptr, log.data());
    throw std::runtime_error(std::string("shader program does not link: ") + log.data());
  }
  // A shader still attached outlives its deletion; once detached, both can go when vs and fs leave
  // scope.
  glDetachShader(program_.get(), vs.get());
  glDetachShader(program_.get(), fs.get());
}

}  // namespace engine
