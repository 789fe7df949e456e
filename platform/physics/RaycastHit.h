#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {

class Collider;
template <class T>
class FieldListBuilder;
class Rigidbody;
class Transform;

// Where a ray or a sweep met a collider. The references read empty once the collider
// or body is destroyed, so a hit kept in a field stays safe.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any

  // The body's transform when the collider belongs to one, else the collider's own.
  Transform* transform() const;

  static void ReflectFields(FieldListBuilder<RaycastHit>& f);
};

}  // namespace engine
