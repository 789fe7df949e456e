/*
 * Turns its own transform towards Target's position on each update, and leaves it as it is while
 * Target is unset.
 */
#include "game/combat/ArrowController.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ArrowController, engine::Behaviour)

void ArrowController::Reflect(engine::TypeBuilder<ArrowController>& t) { t.Field("Target", &ArrowController::Target); }

void ArrowController::OnUpdate() {
  if (Target) transform().LookAt(Target->transform().position());
}

}  // namespace game
