/*
 * Finds the transform a hit stands for and lists the hit's fields by name for reflection;
 * transform() returns null once both the body and the collider references read empty, so callers
 * must check it.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/FieldListBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody.Get()) return &rb->transform();
  if (Collider* c = collider.Get()) return &c->transform();
  return nullptr;
}

void RaycastHit::ReflectFields(FieldListBuilder<RaycastHit>& f) {
  f.Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance)
      .Field("collider", &RaycastHit::collider)
      .Field("rigidbody", &RaycastHit::rigidbody);
}

}  // namespace engine
