/*
 * Compiles both shaders, links them into a program and turns a failure of either step into an
 * exception with the driver's log. The shader objects are needed only until the link is done;
 * their handles free them on success and on failure alike.
 */
#include "platform/desktop/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

GlShaderName compile(GLenum kind, const char* source) {
  GlShaderName shader(glCreateShader(kind));
  glShaderSource(shader.get(), 1, &source, nullptr);
  glCompileShader(shader.get());
  GLint ok = 0;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // A log length of 0 still gives one zeroed byte, so data() is a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader.get(), length, nullptr, log.data());
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GlShaderName vs = compile(GL_VERTEX_SHADER, vertexSource);
  GlShaderName fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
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
  // OpenGL keeps a deleted shader alive while it is attached, so detaching lets the two go when
  // their handles end.
  glDetachShader(program_.get(), vs.get());
  glDetachShader(program_.get(), fs.get());
}

}  // namespace engine
