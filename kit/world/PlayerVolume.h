#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kit {

class PlayerBody;

// A trigger volume the player walks into and out of (water, a ladder). Switched off
// (disabled), it lets go of a player inside at once, as if he had left.
class PlayerVolume : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerVolume)
 public:
  // The player's object; the active object tagged "Player" when empty.
  engine::Ref<engine::SceneObject> player;
  bool playerInside = false;

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnDisable() override;
  virtual void PlayerEntered() {}
  virtual void PlayerLeft() {}
  PlayerBody* Body() const;
};

}  // namespace kit
