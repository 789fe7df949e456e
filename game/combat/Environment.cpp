/*
 * Asks the engine, each time it is enabled, to keep its object across scene loads.
 */
#include "game/combat/Environment.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Environment, engine::Behaviour)

void Environment::Reflect(engine::TypeBuilder<Environment>&) {}

void Environment::OnEnable() { gameObject().engine().KeepAcrossLoads(gameObject()); }

}  // namespace game
