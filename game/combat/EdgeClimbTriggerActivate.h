#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

// Switches on a climb trigger once anything enters this one.
class EdgeClimbTriggerActivate : public engine::Behaviour {
  ENGINE_COMPONENT(EdgeClimbTriggerActivate)
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
