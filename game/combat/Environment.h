#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// An environment that outlives the scene that brought it (its whole hierarchy stays).
class Environment : public engine::Behaviour {
  ENGINE_COMPONENT(Environment)

 protected:
  void OnEnable() override;
};

}  // namespace game
