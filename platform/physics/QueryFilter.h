#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

class Collider;
class SceneObject;

// What a query may see: checked per Bullet object first (before any narrow test), then
// per collider, since a body's parts may sit on different layers.
struct QueryFilter {
  uint32_t layers = 0;
  bool triggers = true;
  static constexpr size_t kMaxIgnored = 4;
  // Passed through, with everything below them.
  std::array<const SceneObject*, kMaxIgnored> ignore{};

  bool Ignores(const SceneObject& o) const;
  bool Accepts(const btBroadphaseProxy* proxy) const;
  // The collider that was met, or nullptr when the query does not see it.
  Collider* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const;
};

}  // namespace engine
