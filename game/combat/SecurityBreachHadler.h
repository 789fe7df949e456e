#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace game {

// The security-breach zone: while the player stands in it a bar fills, and once it
// passes 0.95 the level's breach objective is fulfilled. Leaving resets the bar.
class SecurityBreachHadler : public engine::Behaviour {
  ENGINE_COMPONENT(SecurityBreachHadler)
 public:
  engine::Ref<engine::Image> bar;
  bool setBarValue = false;
  engine::Ref<engine::AudioSource> sound;

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnPhysicsStep() override;
};

}  // namespace game
