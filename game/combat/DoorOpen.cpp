/*
 * Reads the shared kill count at the moment of entry and enables the Animator on the same object;
 * nothing here disables it again.
 */
#include "game/combat/DoorOpen.h"

#include "game/core/GameConstantsLocal.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(DoorOpen, engine::Behaviour)

void DoorOpen::Reflect(engine::TypeBuilder<DoorOpen>&) {}

void DoorOpen::OnTriggerEnter(engine::Collider&) {
  if (GameConstantsLocal::enemiesKilledCount != 1) return;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace game
