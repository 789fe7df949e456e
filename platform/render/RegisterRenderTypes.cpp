/*
 * Calls StaticType on four rendering components and RenderSettings. The abstract Renderer is not
 * called directly, and a new type joins only through a line here.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace engine {

void RegisterRenderTypes() {
  Camera::StaticType();
  Light::StaticType();
  LineRenderer::StaticType();
  MeshRenderer::StaticType();
  RenderSettings::StaticType();
}

}  // namespace engine
