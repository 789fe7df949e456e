/*
 * Stores the table among the engine's extensions, where Install, Remove and Of find it by its
 * type.
 */
#include "kit/contract/KitHooks.h"

#include <utility>

#include "platform/core/Engine.h"

namespace kit {

void KitHooks::Install(engine::Engine& engine, KitHooks hooks) { engine.extensions().Set(std::move(hooks)); }

void KitHooks::Remove(engine::Engine& engine) { engine.extensions().Clear<KitHooks>(); }

const KitHooks& KitHooks::Of(const engine::Engine& engine) {
  // Shared empty table, so callers get a valid reference and test only the entry they need.
  static const KitHooks kNone;
  const KitHooks* hooks = engine.extensions().Find<KitHooks>();
  return hooks ? *hooks : kNone;
}

const KitHooks& KitHooks::Of(const engine::SceneObject& object) { return Of(object.engine()); }

}  // namespace kit
