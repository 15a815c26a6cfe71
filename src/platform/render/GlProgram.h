#pragma once
// A linked OpenGL shader program made from GLSL 3.30 vertex and fragment sources.
#include <string>

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False with the compiler's or linker's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};
