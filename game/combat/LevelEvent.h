#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"

namespace game {

// Plays its scene event list as the scene comes up.
class LevelEvent : public engine::Behaviour {
  ENGINE_COMPONENT(LevelEvent)
 public:
  engine::SceneEvent ActivityEvents;

 protected:
  void OnCreate() override;
};

}  // namespace game
