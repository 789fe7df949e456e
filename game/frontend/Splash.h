#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// The first screen: keeps the menu music alive for the rest of the run and opens the
// main menu after `time` seconds.
class Splash : public engine::Behaviour {
  ENGINE_COMPONENT(Splash)
 public:
  engine::Ref<engine::SceneObject> menuSound;
  float time = 3;

  void OnStart() override;
  void Method();
};

}  // namespace game
