/*
 * Builds, converts, combines and inverts transforms kept as four columns of three, with the
 * element at col * 3 + row and the position last. The bottom row, 0 0 0 1, is implied: FromMatrix
 * skips it and ToMatrix writes it back.
 */
#include "platform/math/Affine.h"

#include <cmath>

namespace engine {

Affine Affine::Pose(Vec3 position, Quat rotation, Vec3 scale) {
  // Each axis is scaled before it is rotated, so the scale acts along the object's own axes.
  Vec3 x = rotation * Vec3(scale.x, 0, 0), y = rotation * Vec3(0, scale.y, 0), z = rotation * Vec3(0, 0, scale.z);
  return {{x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, position.x, position.y, position.z}};
}

Affine Affine::FromMatrix(const float* c) {
  return {{c[0], c[1], c[2], c[4], c[5], c[6], c[8], c[9], c[10], c[12], c[13], c[14]}};
}

void Affine::ToMatrix(float* c) const {
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 3; ++row) c[col * 4 + row] = m[static_cast<size_t>(col * 3 + row)];
    c[col * 4 + 3] = col == 3 ? 1.0f : 0.0f;
  }
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int col = 0; col < 4; ++col) {
    Vec3 v(o.m[static_cast<size_t>(col * 3)], o.m[static_cast<size_t>(col * 3 + 1)],
           o.m[static_cast<size_t>(col * 3 + 2)]);
    // The right-hand operand's columns are carried through this transform, so a * b applies b
    // first. Its position is a point and picks up this transform's move; its axes are directions
    // and do not.
    Vec3 out = col == 3 ? TransformPoint(v) : TransformVector(v);
    r.m[static_cast<size_t>(col * 3)] = out.x;
    r.m[static_cast<size_t>(col * 3 + 1)] = out.y;
    r.m[static_cast<size_t>(col * 3 + 2)] = out.z;
  }
  return r;
}

Affine Affine::Inverse() const {
  // The 3x3 part by its cofactors, then the move undone in the inverted frame.
  const float a = m[0], b = m[3], c = m[6], d = m[1], e = m[4], f = m[7], g = m[2], h = m[5], i = m[8];
  float c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
  float det = a * c00 + d * c01 + g * c02;
  // The determinant shrinks with the cube of a uniform scale: 0.00001 gives about 1e-15 and
  // already counts as flat.
  if (std::fabs(det) < 1e-12f) return {};
  float s = 1 / det;
  Affine r;
  // Row-major cofactor layout written back column-major.
  float inv[9] = {c00 * s, c01 * s, c02 * s, (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
                  (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) r.m[static_cast<size_t>(col * 3 + row)] = inv[row * 3 + col];
  }
  // Undoing p -> M p + t gives M⁻¹ p - M⁻¹ t, so the new position is the old one through the
  // inverted axes, negated.
  Vec3 t = r.TransformVector(position());
  r.m[9] = -t.x, r.m[10] = -t.y, r.m[11] = -t.z;
  return r;
}

}  // namespace engine
