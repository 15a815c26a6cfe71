/*
 * Compiles a vertex and a fragment shader and links them into one OpenGL program owned by the
 * GlProgram object. Build reports the failing step and the driver's log through error, and leaves
 * no shader or program of that attempt behind. The GL context must be current for Build, Uniform
 * and the deletion in the destructor.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace {
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and can be 0, so at least one byte is kept; the
  // padding is trimmed below.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return s;
  error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(s, false);
  glDeleteShader(s);
  return 0;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  error = "link: " + InfoLog(id_, true);
  glDeleteProgram(id_);
  // Zero means no program, which keeps the destructor from deleting the same id again.
  id_ = 0;
  return false;
}

// Gives -1 for a name that is not an active uniform, including one the linker dropped as unused;
// glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
