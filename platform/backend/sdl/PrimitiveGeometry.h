#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/RenderEnums.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float u = 0, v = 0;
};

// The triangles of a built-in mesh at the sizes MeshRenderer::MeshExtents gives, every
// triangle wound the same way around its outward normal. Round meshes come in two
// levels of detail: full, and coarse for far away, where the difference is a pixel.
struct PrimitiveGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  static constexpr int kDetailLevels = 2;
  static PrimitiveGeometry Make(PrimitiveMesh mesh, int detail = 0);
};

}  // namespace engine
