#pragma once

namespace kit {

class DamageReceiver;
struct DamageInfo;

// Hears of a character's hits and its death. The receiver tells the listeners on its own
// object (the enemy AI reacts to the player's shots and stops when it dies), so no
// wiring is needed in the scenes, and then the game's listener in the hook table.
class DamageListener {
 public:
  virtual ~DamageListener() = default;
  virtual void OnDamaged(DamageReceiver& /*receiver*/, const DamageInfo& /*hit*/) {}
  // Once per character. counted: it fell as a ragdoll, the death the mission counts; a
  // character with one ragdoll body or none, or already a ragdoll, dies uncounted.
  virtual void OnDeath(DamageReceiver& /*receiver*/, bool /*counted*/) {}
};

}  // namespace kit
