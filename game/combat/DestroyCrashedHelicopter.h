#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace game {

// On a gunship's wreck: five seconds after it first lands on anything but another wreck,
// it is removed.
class DestroyCrashedHelicopter : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyCrashedHelicopter)
 public:
  engine::Sequence WaitForDestroy();
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
