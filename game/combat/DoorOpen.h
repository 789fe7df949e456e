#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A door that opens (its animator starts) when something enters its trigger while
// exactly one enemy has been killed.
class DoorOpen : public engine::Behaviour {
  ENGINE_COMPONENT(DoorOpen)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
