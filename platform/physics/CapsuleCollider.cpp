/*
 * Builds a Bullet capsule along the chosen local axis from the radius, height and world scale. A
 * direction outside 0 to 2 is clamped, and negative sizes or scales count by their magnitude.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CapsuleCollider, Collider)

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height).Field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale) const {
  int axis = std::clamp(direction, 0, 2);
  float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // The cross-section stays round, so the larger sideways scale sets the radius. With direction 1,
  // scale (2, 3, 1), radius 0.5 and height 2, r is 1 and straight is 6 - 2 = 4.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::fabs(radius) * across;
  // Bullet's height is the straight part between the caps.
  float straight = std::max(0.0f, std::fabs(height) * s[axis] - 2 * r);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
