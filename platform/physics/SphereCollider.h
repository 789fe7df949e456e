#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// Scaled by the largest of the object's three scale factors, so it stays a sphere.
class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ShapeKey shapeKey() const override { return {{radius, 0, 0, 0}}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace engine
