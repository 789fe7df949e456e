#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;

}  // namespace engine

namespace game {

// Holds an unarmed character's hands where the scene placed their settings.
class IkControllerScientist : public engine::Behaviour {
  ENGINE_COMPONENT(IkControllerScientist)
 public:
  engine::Ref<engine::Animator> AnimatorComponent;
  engine::Ref<engine::SceneObject> leftHandSetting;
  engine::Ref<engine::SceneObject> RightHandSetting;

  void OnStart() override;
  void OnIKPass(int layer) override;
};

}  // namespace game
