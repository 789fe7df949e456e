#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {

// Vertices and triangles (three vertex indices each) of a static mesh collider.
struct TriangleMesh {
  std::string name;  // the built-in mesh it was made from, if any
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  size_t triangleCount() const { return indices.size() / 3; }
  // Empty when the mesh is sound, else what is wrong with it.
  std::string Problem() const;

  // The built-in meshes, named as the renderer names them: "Cube" (1 unit a side) and
  // "Plane" (10 by 10 units in X and Z, facing up). nullptr for any other name.
  static std::shared_ptr<const TriangleMesh> Primitive(std::string_view name);
  static std::string PrimitiveNames();
};

}  // namespace engine
