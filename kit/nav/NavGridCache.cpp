#include "kit/nav/NavGrid.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace kit {
namespace {

// The engine's grid and the scene it was built for.
struct CachedGrid {
  NavGrid grid;
  int sceneHandle = -1;
  bool stale = true;
};

}  // namespace

const NavGrid* NavGrid::For(engine::Engine& engine) {
  if (!engine::PhysicsWorld::Of(engine)) return nullptr;
  CachedGrid* cached = engine.extensions().Find<CachedGrid>();
  if (!cached) cached = &engine.extensions().Set(CachedGrid{});
  int handle = engine.scenes().GetActiveScene().handle();
  if (cached->stale || cached->sceneHandle != handle) {
    // Whatever was switched on before the first frame counts: the level's object.
    engine::PhysicsWorld::Of(engine)->Flush();
    cached->grid = Build(engine);
    cached->sceneHandle = handle;
    cached->stale = false;
  }
  return &cached->grid;
}

void NavGrid::Invalidate(engine::Engine& engine) {
  if (CachedGrid* cached = engine.extensions().Find<CachedGrid>()) cached->stale = true;
}

}  // namespace kit
