/*
 * Builds the cube and plane meshes, finds them by name and checks a mesh's data. Primitive hands
 * out one shared, constant instance of each, so a caller can recognise a built-in mesh by its
 * pointer. Problem stops at the first fault and returns it as text ready to show.
 */
#include "platform/physics/TriangleMesh.h"

#include <cctype>
#include <cmath>

namespace engine {
namespace {

// Ignores case. The casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::shared_ptr<const TriangleMesh> MakeCube() {
  auto m = std::make_shared<TriangleMesh>();
  m->name = "Cube";
  // The bits of i choose the side on each axis: i = 5 sets x and z, giving (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) {
    m->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  }
  // Two triangles per face, by corner bits (x = 1, y = 2, z = 4).
  m->indices = {0, 2, 3, 0, 3, 1,  4, 5, 7, 4, 7, 6,  0, 1, 5, 0, 5, 4,
                2, 6, 7, 2, 7, 3,  0, 4, 6, 0, 6, 2,  1, 3, 7, 1, 7, 5};
  return m;
}

std::shared_ptr<const TriangleMesh> MakePlane() {
  auto m = std::make_shared<TriangleMesh>();
  m->name = "Plane";
  m->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Wound so that (v2 - v0) x (v1 - v0) = (0, 100, 0), which points up.
  m->indices = {0, 2, 1, 0, 3, 2};
  return m;
}

}  // namespace

std::string TriangleMesh::Problem() const {
  if (indices.empty()) return "the mesh has no triangles";
  if (indices.size() % 3 != 0) {
    return "the mesh has " + std::to_string(indices.size()) + " indices, which is not a whole number of triangles";
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not a finite point";
    }
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    // With 4 vertices, 0 to 3 pass; -1 and 4 are reported.
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") names no vertex of the " +
             std::to_string(vertices.size());
    }
  }
  return {};
}

std::shared_ptr<const TriangleMesh> TriangleMesh::Primitive(std::string_view name) {
  // Built on the first call and shared by all later ones.
  static const std::shared_ptr<const TriangleMesh> cube = MakeCube();
  static const std::shared_ptr<const TriangleMesh> plane = MakePlane();
  if (SameName(name, "Cube")) return cube;
  if (SameName(name, "Plane")) return plane;
  return nullptr;
}

std::string TriangleMesh::PrimitiveNames() { return "Cube, Plane"; }

}  // namespace engine
