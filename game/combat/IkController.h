#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;

}  // namespace engine

namespace game {

// Keeps an armed character's left hand on its gun while he lives; at death the hand
// goes free and the controller goes.
class IkController : public engine::Behaviour {
  ENGINE_COMPONENT(IkController)
 public:
  engine::Ref<engine::Animator> AnimatorComponent;
  engine::Ref<engine::SceneObject> leftHandSetting;

  void OnStart() override;
  void OnUpdate() override;
  void OnIKPass(int layer) override;

 private:
  bool Alive() const;
};

}  // namespace game
