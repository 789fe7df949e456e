/*
 * Records each change of bounds before passing it to Bullet's own broadphase, so that a remembered
 * query can ask whether its region was touched since. Positions in the log only grow: dropping old
 * entries raises base_ by the same number, so a position taken earlier keeps its meaning.
 */
#include "platform/physics/BroadphaseLog.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/PhysicsEntry.h"

namespace engine {

bool BroadphaseLog::ChangedSince(uint64_t since, const btVector3& low, const btVector3& high, uint32_t layers,
                                 bool triggers) const {
  // Entries before base_ are gone and a position past now() was not reached yet, so neither can be
  // checked and the answer is true.
  if (since < base_ || since > now()) return true;
  for (size_t i = static_cast<size_t>(since - base_); i < changes_.size(); ++i) {
    const Change& c = changes_[i];
    if ((c.layers & layers) == 0 || (c.trigger && !triggers)) continue;
    if (TestAabbAgainstAabb2(c.low, c.high, low, high)) return true;
  }
  return false;
}

void BroadphaseLog::Note(const btVector3& low, const btVector3& high, const void* object) {
  // Trimming waits for 8192 entries and then drops 4096, so the cost of shifting the vector is
  // spread over many notes.
  if (changes_.size() >= 2 * kKeep) {
    changes_.erase(changes_.begin(), changes_.begin() + kKeep);
    base_ += kKeep;
  }
  // Without an entry the change counts as solid and on every layer, so neither filter in
  // ChangedSince skips it for a query that names a layer.
  uint32_t layers = ~uint32_t{0};
  bool trigger = false;
  if (const PhysicsEntry* e = object ? PhysicsEntry::Of(static_cast<const btCollisionObject*>(object)) : nullptr) {
    layers = e->layerBits;
    trigger = e->trigger;
  }
  changes_.push_back({low, high, layers, trigger});
}

btBroadphaseProxy* BroadphaseLog::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                              void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                              btDispatcher* dispatcher) {
  // A new object's entry is complete by now.
  Note(aabbMin, aabbMax, userPtr);
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                       collisionFilterMask, dispatcher);
}

void BroadphaseLog::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // On every layer: the entry may already name the layer it leaves for.
  Note(proxy->m_aabbMin, proxy->m_aabbMax, nullptr);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void BroadphaseLog::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                            btDispatcher* dispatcher) {
  // Where it was and where it is: a query may have met it at either.
  btVector3 low = proxy->m_aabbMin, high = proxy->m_aabbMax;
  low.setMin(aabbMin);
  high.setMax(aabbMax);
  Note(low, high, proxy->m_clientObject);
  // Comes last because it overwrites the proxy's old bounds, which the note above needs.
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

}  // namespace engine
