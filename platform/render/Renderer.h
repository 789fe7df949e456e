#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace engine {

// Something a backend draws, with the box it takes up in the world.
class Renderer : public Component {
  ENGINE_COMPONENT(Renderer)
 public:
  std::shared_ptr<Material> material;

  virtual Bounds bounds() const = 0;
};

}  // namespace engine
