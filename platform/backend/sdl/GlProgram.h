#pragma once

#include <string>

#include <epoxy/gl.h>

namespace engine {

// A linked vertex + fragment shader pair. Throws std::runtime_error with the driver's
// log when either fails to compile or the pair fails to link.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine
