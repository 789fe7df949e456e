#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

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
