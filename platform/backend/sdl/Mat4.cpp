/*
 * Builds and combines the transforms that carry a point from model space through world and eye
 * space to clip space. Matrices multiply column vectors, with the element at row r, column c
 * stored in m[c * 4 + r], so each group of four in the initialisers is a column. A chain therefore
 * reads right to left: projection * view * pose applies the pose first.
 */
#include "platform/backend/sdl/Mat4.h"

#include <cmath>
#include <numbers>

namespace engine {

// Scales, then rotates, then moves: the first three columns are the images of the scaled axes and
// the fourth is the position. Without rotation, scale (2, 3, 4) leaves 2, 3, 4, 1 on the diagonal.
Mat4 Mat4::Pose(Vec3 position, Quat rotation, Vec3 scale) {
  Vec3 x = rotation * Vec3(scale.x, 0, 0);
  Vec3 y = rotation * Vec3(0, scale.y, 0);
  Vec3 z = rotation * Vec3(0, 0, scale.z);
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
  return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  // The inverse of the camera's pose, with its forward axis turned into eye-space -Z.
  Vec3 x = rotation * Vec3::Right();
  Vec3 y = rotation * Vec3::Up();
  Vec3 z = -(rotation * Vec3::Forward());
  Mat4 r;
  // The axes lie along the rows here, since a rotation's inverse is its transpose; this holds only
  // for a unit quaternion. With an unrotated camera at (0, 0, -10), the world origin lands at eye
  // z = -10, ten units ahead.
  r.m = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0,
         -Vec3::Dot(x, position), -Vec3::Dot(y, position), -Vec3::Dot(z, position), 1};
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 halves the angle while converting it to radians: 90 degrees gives tan(pi/4) =
  // 1, so f = 1.
  float f = 1 / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360);
  Mat4 r;
  // The -1 puts the eye distance in w for the perspective divide. With near 1 and far 3 the depth
  // terms are -2 and -3, so z = -1 maps to -1 and z = -3 to 3/3 = 1. The near plane must be above
  // 0 and differ from the far one.
  r.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farPlane + nearPlane) / (nearPlane - farPlane), -1,
         0, 0, 2 * farPlane * nearPlane / (nearPlane - farPlane), 0};
  return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 r;
  // Each axis is scaled to length 2 and centred: left 0 and right 10 give 0.2 and -1, taking 0 to
  // -1 and 10 to 1. Opposite sides must differ, or this divides by zero.
  r.m = {2 / (right - left), 0, 0, 0, 0, 2 / (top - bottom), 0, 0, 0, 0, -2 / (farPlane - nearPlane), 0,
         -(right + left) / (right - left), -(top + bottom) / (top - bottom),
         -(farPlane + nearPlane) / (farPlane - nearPlane), 1};
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Row of this matrix times column of o; the sums go to a separate result, so a matrix may be
      // multiplied by itself.
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  }
  return r;
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion; the sky shader only needs it once a frame.
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses the cofactors just computed. For a diagonal of 2, 4, 5, 1, inv[0] is 20 and det is 40,
  // giving 0.5 in the first place.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix yields the identity that r starts as, not infinities; the test is for
  // exactly zero.
  if (det == 0) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
