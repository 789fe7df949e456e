#pragma once

#include "kit/world/PlayerVolume.h"
#include "platform/core/SceneEvent.h"

namespace game {

// A place the player must reach: walking in raises its scene event once.
class ActivityGoal : public kit::PlayerVolume {
  ENGINE_COMPONENT(ActivityGoal)
 public:
  engine::SceneEvent OnReached;
  bool reached = false;

 protected:
  void PlayerEntered() override;
};

}  // namespace game
