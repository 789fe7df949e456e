/*
 * Registers the mesh's fields by name and derives its world box from the mesh's half size, scale
 * and rotation.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(MeshRenderer, Renderer)

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("castShadows", &MeshRenderer::castShadows);
}

Vec3 MeshRenderer::MeshExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
      return {0.5f, 1, 0.5f};
    case PrimitiveMesh::Plane:
      return {5, 0, 5};
    case PrimitiveMesh::Cube:
    case PrimitiveMesh::Sphere:
      break;
  }
  // Cube and sphere share this half size, as does a value outside the enum.
  return {0.5f, 0.5f, 0.5f};
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  Vec3 e = Vec3::Scale(MeshExtents(mesh), t.lossyScale());
  Quat r = t.rotation();
  // The box around the turned box: each turned half-axis adds its size on every world axis.
  Vec3 out;
  // A unit cube turned 45 degrees about y gets 0.354 + 0.354 = 0.707 on x and z, and 0.5 on y.
  // Taking absolute values keeps opposite signs from cancelling.
  for (Vec3 axis : {r * Vec3(e.x, 0, 0), r * Vec3(0, e.y, 0), r * Vec3(0, 0, e.z)}) {
    out += Vec3(std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z));
  }
  return {t.position(), out};
}

}  // namespace engine
