#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Transform;
struct BodyEntry;

// The world's record of one enabled collider: its Bullet shape, and either its own
// collision object (static, trigger or mesh) or its place in a body's compound shape.
struct ColliderEntry final : PhysicsEntry {
  explicit ColliderEntry(Collider& c);
  ~ColliderEntry() override;

  Collider* collider;
  ObjectId id;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone only
  BodyEntry* body = nullptr;                  // as a child of a body's compound
  int childIndex = -1;
  size_t slot = 0;  // index in the world's list
  bool pending = false;  // waits to be (re)attached

  // What the Bullet state was made from, to notice changes.
  Collider::ShapeKey key;
  Vec3 scale, center, position;
  Quat rotation;
  uint32_t version = 0;  // the transform's world version they were read at
  const Transform* parent = nullptr;
  int layer = 0;
  bool isTrigger = false;
};

}  // namespace engine
