#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

// A laser line from its object along its aim to whatever it meets (or 1000 units out).
class LaserScript : public engine::Behaviour {
  ENGINE_COMPONENT(LaserScript)
 public:
  engine::Ref<engine::LineRenderer> line;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
