#pragma once

#include "kit/world/PlayerVolume.h"

namespace kit {

// A ladder's trigger volume. While the player is in it he hangs on: walking towards
// the ladder (against the ladder's forward axis, which faces away from the wall)
// climbs it, standing still holds him where he is, walking away lets go.
class Ladder : public PlayerVolume {
  ENGINE_COMPONENT(Ladder)
 public:
  float climbSpeed = 2.5f;
  bool climbing = false;

  void OnPhysicsStep() override;

 protected:
  void PlayerLeft() override;
};

}  // namespace kit
