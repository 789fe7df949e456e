#pragma once

#include "kit/contract/DamageInfo.h"

namespace kit {

// Everything that takes damage: a character's damage receiver and its body parts
// (hit-location receivers), the player and his lean collider, and every level prop.
// A shot, a blast or a script hands one DamageInfo to what it reached. A body part
// passes the hit on to its character's receiver, and the receiver is where a hit and a
// death are announced: to the DamageListeners on its object, then to the game's
// listener in the hook table (KitHooks), which counts the kills.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void TakeDamage(const DamageInfo& hit) = 0;
};

}  // namespace kit
