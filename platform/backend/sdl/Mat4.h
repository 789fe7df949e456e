#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// A column-major 4x4 matrix as OpenGL takes it. World space is the engine's (left-handed,
// +Z forward); the view matrix flips Z into OpenGL's right-handed eye space.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale);
  static Mat4 View(Vec3 position, Quat rotation);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // OpenGL's orthographic box, in eye space (looking down -Z).
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  Mat4 operator*(const Mat4& o) const;
  Mat4 Inverse() const;
  const float* data() const { return m.data(); }
};

}  // namespace engine
