#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace kit {

class PlayerController;

// The collider that rides with the player's leaning view, so a player peeking round a
// corner can be hit there; hits go to the player it belongs to.
class LeanCollider : public engine::Component {
  ENGINE_COMPONENT(LeanCollider)
 public:
  // The player controller on the parents when empty.
  engine::Ref<PlayerController> player;

  void TakeDamage(float amount);
};

}  // namespace kit
