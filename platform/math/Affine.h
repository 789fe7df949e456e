#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// A rotation, scale and shear followed by a move: the 3x4 part of a pose matrix,
// column by column (x axis, y axis, z axis, position). Cheaper than a full 4x4 where
// no projection is involved, as in a skeleton's joints.
struct Affine {
  std::array<float, 12> m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

  static Affine Pose(Vec3 position, Quat rotation, Vec3 scale = Vec3::One());
  // From a column-major 4x4 matrix whose last row is 0 0 0 1.
  static Affine FromMatrix(const float* columnMajor16);
  void ToMatrix(float* columnMajor16) const;

  Affine operator*(const Affine& o) const;
  // The general inverse; a matrix that squashes space flat gives the identity.
  Affine Inverse() const;
  Vec3 TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9], m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10],
            m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11]};
  }
  Vec3 TransformVector(Vec3 v) const {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
  }
  Vec3 position() const { return {m[9], m[10], m[11]}; }
};

}  // namespace engine
