/*
 * Checks the primitive meshes and the camera matrices by plain arithmetic. Each mesh is built at
 * each detail level, then its largest coordinates are held against the renderer's extents and its
 * triangles against their normals. The matrix test carries points through projection times view
 * and looks at where they land.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/sdl/Mat4.h"
#include "platform/backend/sdl/PrimitiveGeometry.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(PrimitiveGeometry, EveryMeshAtEveryDetailFillsItsExtentsAndFacesOutward) {
  for (int detail = 0; detail < PrimitiveGeometry::kDetailLevels; ++detail) {
  for (PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                             PrimitiveMesh::Cylinder, PrimitiveMesh::Plane}) {
    PrimitiveGeometry g = PrimitiveGeometry::Make(mesh, detail);
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // Starts far below the meshes' coordinates, so the first vertex replaces it.
    Vec3 hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : g.vertices) hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                                                 std::max(hi.z, v.position.z)};
    Vec3 e = MeshRenderer::MeshExtents(mesh);
    EXPECT_NEAR(hi.x, e.x, 1e-3) << static_cast<int>(mesh);
    EXPECT_NEAR(hi.y, e.y, 1e-3) << static_cast<int>(mesh);
    EXPECT_NEAR(hi.z, e.z, 1e-3) << static_cast<int>(mesh);
    for (size_t i = 0; i < g.indices.size(); i += 3) {
      const MeshVertex& a = g.vertices[g.indices[i]];
      // The sign follows the order of the indices: swapping two would turn the face against its
      // normal.
      Vec3 face = Vec3::Cross(g.vertices[g.indices[i + 1]].position - a.position,
                              g.vertices[g.indices[i + 2]].position - a.position);
      // Degenerate pole triangles have no face; every other one winds around its normal.
      if (face.Length() > 1e-7f) {
        EXPECT_GT(Vec3::Dot(face, a.normal), 0) << static_cast<int>(mesh) << " at " << i;
      }
    }
  }
  }
}

TEST(Mat4, ViewAndProjectionPutWhatTheCameraFacesInsideTheClipVolume) {
  Quat turn = Quat::Euler({0, 90, 0});  // facing +X
  Mat4 vp = Mat4::Perspective(60, 16.0f / 9, 0.3f, 5) * Mat4::View({1, 0, 0}, turn);
  auto clip = [&](Vec3 p) {
    const auto& m = vp.m;
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Packs three unlike values: below, .x is the sideways position, .y is depth and .z is w,
    // positive in front of the camera.
    return Vec3{x / w, z / w, w};
  };
  // The camera stands at x = 1, so x = 4 is 3 ahead.
  Vec3 ahead = clip({4, 0, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_GT(ahead.z, 0);
  EXPECT_LT(ahead.y, 1) << "3 ahead is inside a far plane of 5";
  EXPECT_GT(clip({7, 0, 0}).y, 1) << "6 ahead is beyond it";
  EXPECT_LT(clip({-4, 0, 0}).z, 0) << "behind the camera";
  // The camera's right (-Z once turned to +X in a left-handed frame) is on the right.
  EXPECT_GT(clip({4, 0, -1}).x, 0);
  Mat4 round = vp * vp.Inverse();
  // Indices 0, 5, 10 and 15 are the diagonal.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(round.m[static_cast<size_t>(i)], i % 5 == 0 ? 1 : 0, 1e-4);
}

}  // namespace
}  // namespace engine
