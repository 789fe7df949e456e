#pragma once

#include "platform/math/Color.h"
#include "platform/render/RenderEnums.h"
#include "platform/render/Renderer.h"

namespace engine {

// A built-in mesh drawn with its material, or in `color` when it has none.
class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Color color = Color::White();
  // False keeps it out of the shadow map: it is lit and shadowed but throws no shadow.
  bool castShadows = true;

  Color drawColor() const { return material ? material->color : color; }
  // Half the size of the unscaled mesh.
  static Vec3 MeshExtents(PrimitiveMesh mesh);
  Bounds bounds() const override;
};

}  // namespace engine
