#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Switches its environment object on as the scene comes up.
class EnvActivator : public engine::Behaviour {
  ENGINE_COMPONENT(EnvActivator)
 public:
  engine::Ref<engine::SceneObject> Env;

 protected:
  void OnCreate() override;
};

}  // namespace game
