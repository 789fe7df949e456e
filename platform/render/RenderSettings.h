#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace engine {

// The lighting of the scene: ambient light, sky and fog. Static only; the type is
// registered so scene files and scripts can set the values ("RenderSettings.ambientLight").
// A scene loaded in place of everything starts from the defaults, so no look is left
// over from the scene before.
class RenderSettings : public Component {
  ENGINE_COMPONENT(RenderSettings)
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  static inline std::shared_ptr<Material> skybox;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogDensity = 0.01f;
  // A light carried with the view (night missions), fading to nothing at the range.
  static inline Color viewLight{0, 0, 0, 1};
  static inline float viewLightRange = 0;

  // Back to the values at process start.
  static void Reset();
};

}  // namespace engine
