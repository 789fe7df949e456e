#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace game {

// A pointer arrow that keeps turned to its target.
class ArrowController : public engine::Behaviour {
  ENGINE_COMPONENT(ArrowController)
 public:
  engine::Ref<engine::SceneObject> Target;

  void OnUpdate() override;
};

}  // namespace game
