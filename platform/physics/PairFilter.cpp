/*
 * Decides from the flags of two physics entries whether Bullet should form a pair. The tests
 * depend on their order: triggers are settled before the parked and moving rules, which then deal
 * with solids only.
 */
#include "platform/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/PhysicsEntry.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const PhysicsEntry* a = PhysicsEntry::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const PhysicsEntry* b = PhysicsEntry::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b || a->empty || b->empty) return false;
  // One direction is enough, since PhysicsWorld keeps its layer matrix symmetric.
  if ((a->collidesWith & b->layerBits) == 0) return false;
  if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
  if (a->trigger || b->trigger) return a->rigidbody || b->rigidbody;
  // A parked body meets only bodies that could wake it by touch.
  if (a->parked || b->parked) {
    return a->kind == PhysicsEntry::Kind::Body && b->kind == PhysicsEntry::Kind::Body && !(a->parked && b->parked);
  }
  return a->dynamic || b->dynamic;
}

}  // namespace engine
