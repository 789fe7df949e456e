#pragma once

#include "kit/contract/Damageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kit {

class ExplosiveProp;

// A mine: set off by the player stepping into its trigger, or by any hit (how hard
// does not matter). The explosive prop beside it does the detonation and the blast.
class Landmine : public engine::Behaviour, public Damageable {
  ENGINE_COMPONENT(Landmine)
 public:
  // The explosive prop on this object when empty.
  engine::Ref<ExplosiveProp> explosive;
  bool armed = true;

  void TakeDamage(const DamageInfo& hit) override;
  void TakeDamage(float amount);
  void Trigger();

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kit
