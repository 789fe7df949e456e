/*
 * Activates the linked object once, during its own creation; an unset link is skipped.
 */
#include "game/combat/EnvActivator.h"

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(EnvActivator, engine::Behaviour)

void EnvActivator::Reflect(engine::TypeBuilder<EnvActivator>& t) { t.Field("Env", &EnvActivator::Env); }

void EnvActivator::OnCreate() {
  if (Env) Env->SetActive(true);
}

}  // namespace game
