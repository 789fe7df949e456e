/*
 * Describes a box collider whose three sizes form the key that shows when its shape changed.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};

  ShapeKey shapeKey() const override { return {{size.x, size.y, size.z, 0}}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace engine
