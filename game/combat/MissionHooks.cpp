/*
 * Keeps the hook table among the engine's extensions, found by its type.
 */
#include "game/combat/MissionHooks.h"

#include <utility>

#include "platform/core/Engine.h"

namespace game {

void MissionHooks::Install(engine::Engine& engine, MissionHooks hooks) { engine.extensions().Set(std::move(hooks)); }

void MissionHooks::Remove(engine::Engine& engine) { engine.extensions().Clear<MissionHooks>(); }

// Callers get a reference in either case, but must still test an entry before calling it, since an
// empty std::function throws.
const MissionHooks& MissionHooks::Of(const engine::Engine& engine) {
  static const MissionHooks kNone;
  const MissionHooks* hooks = engine.extensions().Find<MissionHooks>();
  return hooks ? *hooks : kNone;
}

}  // namespace game
