#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Which pairs of collision objects Bullet looks at: those whose layers collide, that are
// not parts of one body, and where something moves. Two static or kinematic solids never
// touch; a trigger needs a body on one side, as in other engines.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
