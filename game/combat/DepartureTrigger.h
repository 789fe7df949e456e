#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace game {

// Where a level is left: the player standing here is offered a button, and one click
// runs the scene's calls once and takes the button away.
class DepartureTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(DepartureTrigger)
 public:
  engine::SceneEvent PlayerTriggerEvent;
  engine::Ref<engine::Button> button;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void PlayPlayerTriggerEvent();
  void dISBALE();
};

}  // namespace game
