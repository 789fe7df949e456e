#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Kept so scenes that carry it still load; it does nothing.
class TestScript : public engine::Behaviour {
  ENGINE_COMPONENT(TestScript)
};

}  // namespace game
