#pragma once

#include "kit/contract/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kit {

class PlayerController;

// The collider that rides with the player's leaning view, so a player peeking round a
// corner can be hit there; hits go to the player it belongs to, as their amount alone.
class LeanCollider : public engine::Component, public Damageable {
  ENGINE_COMPONENT(LeanCollider)
 public:
  // The player controller on the parents when empty.
  engine::Ref<PlayerController> player;

  void TakeDamage(const DamageInfo& hit) override;
  void TakeDamage(float amount);
};

}  // namespace kit
