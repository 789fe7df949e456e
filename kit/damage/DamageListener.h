#pragma once

namespace kit {

class DamageReceiver;
struct DamageInfo;

// A component beside a damage receiver that wants to know of its hits and its death
// (the enemy AI reacts to the player's shots and stops when it dies). The receiver
// finds its listeners on its own object, so no wiring is needed in the scenes.
class DamageListener {
 public:
  virtual ~DamageListener() = default;
  virtual void OnDamaged(DamageReceiver& /*receiver*/, const DamageInfo& /*hit*/) {}
  virtual void OnDeath(DamageReceiver& /*receiver*/) {}
};

}  // namespace kit
