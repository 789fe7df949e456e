/*
 * Registers the scene's static look by name, along with Reset as the hook for scene changes. The
 * values are static, so the whole process shares one set.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/NamedAssetCodec.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(RenderSettings, Component)

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Static("ambientLight", &ambientLight)
      .Static("skybox", &skybox)
      .Static("fog", &fog)
      .Static("fogColor", &fogColor)
      .Static("fogDensity", &fogDensity)
      .Static("viewLight", &viewLight)
      .Static("viewLightRange", &viewLightRange)
      .StaticsResetWithScene(&RenderSettings::Reset);
}

// Repeats the header's initial values, so a changed default must be changed in both places.
void RenderSettings::Reset() {
  ambientLight = {0.2f, 0.2f, 0.2f, 1};
  skybox = nullptr;
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogDensity = 0.01f;
  viewLight = {0, 0, 0, 1};
  viewLightRange = 0;
}

}  // namespace engine
