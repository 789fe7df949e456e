/*
 * Enables the linked box collider whenever a collider enters; nothing here disables it again, and
 * an unset link makes the entry do nothing.
 */
#include "game/combat/EdgeClimbTriggerActivate.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

namespace game {

ENGINE_DEFINE_COMPONENT(EdgeClimbTriggerActivate, engine::Behaviour)

void EdgeClimbTriggerActivate::Reflect(engine::TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider&) {
  if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

}  // namespace game
