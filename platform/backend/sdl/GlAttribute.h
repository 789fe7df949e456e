#pragma once

#include <cstddef>

#include <epoxy/gl.h>

namespace engine {

// A float attribute of the bound vertex array, read from the bound array buffer;
// `divisor` 1 steps it once an instance instead of once a vertex.
inline void FloatAttribute(GLuint index, GLint floats, size_t stride = 0, size_t offset = 0, GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

}  // namespace engine
