#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/RenderEnums.h"

namespace engine {

// A light; directional lights shine along their object's forward axis.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;  // point and spot lights
};

}  // namespace engine
