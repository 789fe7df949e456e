#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Turns its object slowly about the vertical axis: the garage's gun display.
class Turntable : public engine::Behaviour {
  ENGINE_COMPONENT(Turntable)
 public:
  float degreesPerSecond = 30;

  void OnUpdate() override;
};

}  // namespace game
