#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(BoxCollider, Collider)

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
  Vec3 half = Vec3::Scale(size, scale) * 0.5f;
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet rounds a box's corners by its margin, taken from inside; a thin box needs a
  // thinner margin or it would lose its shape.
  box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

}  // namespace engine
