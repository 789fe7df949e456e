#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace game {

// Spins its object about the vertical, 100 degrees a second.
class Rotate : public engine::Behaviour {
  ENGINE_COMPONENT(Rotate)
 public:
  engine::Vec3 angle;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
