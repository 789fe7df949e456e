/*
 * Gives two empty components their type definitions, with Reflect bodies that register no fields.
 */
#include "game/combat/LookingTowardsEnemy.h"
#include "game/combat/TestScript.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LookingTowardsEnemy, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(TestScript, engine::Behaviour)

void LookingTowardsEnemy::Reflect(engine::TypeBuilder<LookingTowardsEnemy>&) {}
void TestScript::Reflect(engine::TypeBuilder<TestScript>&) {}

}  // namespace game
