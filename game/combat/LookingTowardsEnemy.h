#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Kept so scenes that carry it still load; it does nothing.
class LookingTowardsEnemy : public engine::Behaviour {
  ENGINE_COMPONENT(LookingTowardsEnemy)
};

}  // namespace game
