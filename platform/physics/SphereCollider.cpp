/*
 * Makes the radius reflectable and builds the Bullet sphere from it and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SphereCollider, Collider)

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
  // Signs are dropped, so mirrored objects work: radius 0.5 with scale (1, -3, 2) gives 1.5.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::make_unique<btSphereShape>(std::fabs(radius) * s);
}

}  // namespace engine
