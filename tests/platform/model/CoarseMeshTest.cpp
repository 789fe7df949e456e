/*
 * Checks the reduction of a mesh to fewer triangles by merging vertices that share a cell. The
 * result is a new index list into the unchanged vertices, so it is tested on a flat grid where a
 * turned face, a repeated triangle or a bad index is easy to spot.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/model/CoarseMesh.h"

using namespace engine;

namespace {

// A flat square of n by n quads over one metre, facing up (+Y), wound as the model
// files wind their faces.
ModelMesh Grid(int n) {
  ModelMesh mesh;
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      ModelVertex v;
      v.position = {static_cast<float>(x) / n, 0, static_cast<float>(z) / n};
      v.normal = Vec3::Up();
      mesh.vertices.push_back(v);
    }
  }
  // Vertices are stored row by row with n + 1 in a row, so the vertex above (x, z) is n + 1
  // further on.
  auto at = [n](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1),
                                               at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    }
  }
  return mesh;
}

float FacingUp(const ModelMesh& mesh, const uint32_t* t) {
  Vec3 a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
  // Positive when the triangle faces up, negative when its winding is reversed, and zero when it
  // has no area.
  return Vec3::Cross(b - a, c - a).y;
}

}  // namespace

TEST(CoarseMesh, MergesVerticesByCellKeepingWindingAndDroppingCollapsedTriangles) {
  // 512 triangles with vertices 1/16 = 0.0625 apart. A cell of 0.001 therefore merges nothing, and
  // a cell of 0 returns the indices as they are.
  ModelMesh mesh = Grid(16);
  struct Case {
    float cell;
    bool fewer;
  } cases[] = {{0.001f, false}, {0.2f, true}, {0.5f, true}, {0, false}};
  for (const Case& c : cases) {
    std::vector<uint32_t> coarse = CoarseMesh::Indices(mesh, c.cell);
    SCOPED_TRACE(c.cell);
    ASSERT_EQ(coarse.size() % 3, 0u);
    if (c.fewer) {
      EXPECT_LT(coarse.size(), mesh.indices.size() / 4);
      EXPECT_GT(coarse.size(), 0u);
    } else {
      EXPECT_EQ(coarse, mesh.indices);
    }
    // A multiset ignores the order of the corners, so the same triangle started from another
    // corner still counts as a repeat.
    std::set<std::multiset<uint32_t>> triangles;
    for (size_t t = 0; t < coarse.size(); t += 3) {
      // These must be ASSERTs, because FacingUp reads the vertices by these indices.
      ASSERT_LT(coarse[t], mesh.vertices.size());
      ASSERT_LT(coarse[t + 1], mesh.vertices.size());
      ASSERT_LT(coarse[t + 2], mesh.vertices.size());
      // The small tolerance admits rounding and triangles without area, not a reversed one.
      EXPECT_GT(FacingUp(mesh, &coarse[t]), -1e-6f) << "a face turned over";
      EXPECT_TRUE(coarse[t] != coarse[t + 1] && coarse[t + 1] != coarse[t + 2] && coarse[t] != coarse[t + 2]);
      EXPECT_TRUE(triangles.insert({coarse[t], coarse[t + 1], coarse[t + 2]}).second) << "drawn twice";
    }
  }
}

TEST(CoarseMesh, SkipsTrianglesNamingVerticesTheMeshLacks) {
  ModelMesh mesh = Grid(1);
  // The grid has four vertices, so 99 is out of range. The triangle is dropped without an error
  // and the two good ones stay in order.
  mesh.indices.insert(mesh.indices.end(), {0, 1, 99});
  std::vector<uint32_t> coarse = CoarseMesh::Indices(mesh, 0.01f);
  EXPECT_EQ(coarse, std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.end() - 3));
}
