#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace kit {

// A ladder's trigger volume. While the player is in it he hangs on: walking towards
// the ladder (against the ladder's forward axis, which faces away from the wall)
// climbs it, standing still holds him where he is, walking away lets go. Switched off
// (disabled), it lets go of the player at once.
class Ladder : public engine::Behaviour {
  ENGINE_COMPONENT(Ladder)
 public:
  float climbSpeed = 2.5f;
  // The player's object; the active object tagged "Player" when empty.
  engine::Ref<engine::SceneObject> player;

  // State.
  bool playerOnLadder = false;
  bool climbing = false;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnDisable() override;

 private:
  bool IsPlayer(const engine::Collider& other) const;
  void LetGo();
};

}  // namespace kit
