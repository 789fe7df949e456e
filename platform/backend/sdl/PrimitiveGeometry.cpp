/*
 * Builds the vertex and index lists of the built-in meshes on the CPU, with no GL calls. Make
 * picks a builder by mesh, the builder appends to a fresh PrimitiveGeometry, and Orient then fixes
 * the winding of the whole list. Because of that last pass the builders may emit triangles in
 * either winding, but their normals must point outward. Vertices are duplicated where a normal or
 * texture coordinate changes, as at cube edges and cap rims.
 */
#include "platform/backend/sdl/PrimitiveGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
struct Detail {
  int segments;  // around
  int rings;     // pole to pole
};
// Segments a multiple of four keep a vertex on each axis, so the extents hold.
constexpr Detail kDetails[] = {{24, 16}, {12, 6}};

// Corners must go round the edge in order, since the indices split the quad along the a-c
// diagonal. `base` is taken before the pushes, so several quads can share one list.
void Quad(PrimitiveGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<uint32_t>(g.vertices.size());
  g.vertices.push_back({a, n, 0, 0});
  g.vertices.push_back({b, n, 1, 0});
  g.vertices.push_back({c, n, 1, 1});
  g.vertices.push_back({d, n, 0, 1});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

void Cube(PrimitiveGeometry& g) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      Vec3 n, u, v;
      if (axis == 0) n = {s, 0, 0}, u = {0, 0, 1}, v = {0, 1, 0};
      if (axis == 1) n = {0, s, 0}, u = {1, 0, 0}, v = {0, 0, 1};
      if (axis == 2) n = {0, 0, s}, u = {1, 0, 0}, v = {0, 1, 0};
      // Centre of the face, half a unit out. The six faces share no vertices, which gives the cube
      // 24 and keeps its edges sharp.
      Vec3 c = n * h;
      Quad(g, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
    }
  }
}

// Rings of a sphere of radius 0.5, the upper half lifted and the lower half lowered by
// `stretch` (a capsule's straight part).
void RoundBody(PrimitiveGeometry& g, float stretch, Detail d) {
  const int rings = d.rings;
  const int segments = d.segments;
  // With 16 rings r runs from 0 to 17, and r = 8 and r = 9 both give k = 8: the equator once
  // lifted and once lowered. The band between them is a capsule's wall; with a stretch of 0 it has
  // no height.
  for (int r = 0; r <= rings + 1; ++r) {
    // Ring rings/2 appears twice when stretched, once for each half.
    int k = r <= rings / 2 ? r : r - 1;
    float lift = r <= rings / 2 ? stretch : -stretch;
    float phi = kPi * static_cast<float>(k) / rings;
    // The last column lies where the first does but has u = 1 instead of 0, so the texture closes
    // at the seam.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * static_cast<float>(s) / segments;
      Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      g.vertices.push_back({n * 0.5f + Vec3(0, lift, 0), n, static_cast<float>(s) / segments,
                            1 - static_cast<float>(r) / (rings + 1)});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r <= static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s + 1 < row; ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      for (uint32_t i : {a, c, b, b, c, d}) g.indices.push_back(i);
    }
  }
}

void Cylinder(PrimitiveGeometry& g, Detail d) {
  const int segments = d.segments;
  for (int s = 0; s < segments; ++s) {
    float t0 = 2 * kPi * static_cast<float>(s) / segments, t1 = 2 * kPi * static_cast<float>(s + 1) / segments;
    Vec3 n0(std::cos(t0), 0, std::sin(t0)), n1(std::cos(t1), 0, std::sin(t1));
    auto base = static_cast<uint32_t>(g.vertices.size());
    float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
    g.vertices.push_back({n0 * 0.5f + Vec3(0, -1, 0), n0, u0, 0});
    g.vertices.push_back({n1 * 0.5f + Vec3(0, -1, 0), n1, u1, 0});
    g.vertices.push_back({n1 * 0.5f + Vec3(0, 1, 0), n1, u1, 1});
    g.vertices.push_back({n0 * 0.5f + Vec3(0, 1, 0), n0, u0, 1});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
    for (float y : {-1.0f, 1.0f}) {
      Vec3 n(0, y, 0);
      auto cap = static_cast<uint32_t>(g.vertices.size());
      // The cap lies at y = 1 or -1, so its normal doubles as the position of its centre.
      g.vertices.push_back({n, n, 0.5f, 0.5f});
      g.vertices.push_back({n0 * 0.5f + n, n, 0.5f + n0.x / 2, 0.5f + n0.z / 2});
      g.vertices.push_back({n1 * 0.5f + n, n, 0.5f + n1.x / 2, 0.5f + n1.z / 2});
      for (uint32_t i : {0u, 1u, 2u}) g.indices.push_back(cap + i);
    }
  }
}

// Turns every triangle so that it winds counter-clockwise around its normals.
void Orient(PrimitiveGeometry& g) {
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const MeshVertex& a = g.vertices[g.indices[i]];
    const MeshVertex& b = g.vertices[g.indices[i + 1]];
    const MeshVertex& c = g.vertices[g.indices[i + 2]];
    // A triangle without area gives a zero cross product and is left as it is.
    Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
    if (Vec3::Dot(face, a.normal + b.normal + c.normal) < 0) std::swap(g.indices[i + 1], g.indices[i + 2]);
  }
}

}  // namespace

PrimitiveGeometry PrimitiveGeometry::Make(PrimitiveMesh mesh, int detail) {
  PrimitiveGeometry g;
  // A level above 1 still picks the coarse row, so it cannot index past the table. Cubes and
  // planes ignore the detail.
  Detail d = kDetails[detail <= 0 ? 0 : 1];
  switch (mesh) {
    case PrimitiveMesh::Cube: Cube(g); break;
    case PrimitiveMesh::Sphere: RoundBody(g, 0, d); break;
    case PrimitiveMesh::Capsule: RoundBody(g, 0.5f, d); break;
    case PrimitiveMesh::Cylinder: Cylinder(g, d); break;
    case PrimitiveMesh::Plane:
      Quad(g, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
      break;
  }
  Orient(g);
  return g;
}

}  // namespace engine
