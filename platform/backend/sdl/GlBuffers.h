#pragma once

#include <cstddef>

#include <epoxy/gl.h>

namespace engine {

// A buffer made, bound to `target` and filled once with `bytes` of `data`.
inline GLuint StaticBuffer(GLenum target, const void* data, size_t bytes) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  return buffer;
}

// A float attribute of the bound vertex array, read from the bound array buffer;
// `divisor` 1 steps it once an instance instead of once a vertex.
inline void FloatAttribute(GLuint index, GLint floats, size_t stride = 0, size_t offset = 0, GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

}  // namespace engine
