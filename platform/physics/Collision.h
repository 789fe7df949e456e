#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // away from the other collider, towards the receiver
  float separation = 0;  // negative while the two overlap
};

// What a behaviour learns when its collider starts touching another: the other side.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, if any
  // The other side's velocity minus the receiver's, as they were before the step.
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;

  Transform* transform() const;
  SceneObject* gameObject() const;
};

}  // namespace engine
