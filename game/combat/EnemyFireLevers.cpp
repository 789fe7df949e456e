/*
 * Keeps one set of levers among the engine's extensions, storing a default set when the lookup
 * finds none.
 */
#include "game/combat/EnemyFireLevers.h"

#include "platform/core/Engine.h"

namespace game {

EnemyFireLevers& EnemyFireLevers::Of(engine::Engine& engine) {
  if (EnemyFireLevers* levers = engine.extensions().Find<EnemyFireLevers>()) return *levers;
  return engine.extensions().Set(EnemyFireLevers{});
}

}  // namespace game
