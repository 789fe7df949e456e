#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// A pointer arrow that keeps turned to its target.
class ArrowController : public engine::Behaviour {
  ENGINE_COMPONENT(ArrowController)
 public:
  engine::Ref<engine::SceneObject> Target;

  void OnUpdate() override;
};

}  // namespace game
