#pragma once

#include "kit/world/PlayerVolume.h"

namespace kit {

// An interior (a hangar, a bunker, a corridor): while the player is inside, the room
// sends every sound he hears back as reverb, `reverb` of it.
class ReverbZone : public PlayerVolume {
  ENGINE_COMPONENT(ReverbZone)
 public:
  float reverb = 0.35f;

 protected:
  void PlayerEntered() override;
  void PlayerLeft() override;
};

}  // namespace kit
