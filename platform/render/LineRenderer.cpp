/*
 * Registers the line's fields by name and works out its points and box in world space. The box is
 * built through WorldPosition, so it follows useWorldSpace as the points do.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(LineRenderer, Renderer)

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(size_t index, Vec3 position) {
  if (index < positions.size()) positions[index] = position;
}

Vec3 LineRenderer::WorldPosition(size_t index) const {
  Vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform().position(), {}};
  // Starts from the first point, since a default box would also take in the world origin.
  Bounds b{WorldPosition(0), {}};
  for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(WorldPosition(i));
  return b;
}

}  // namespace engine
