/*
 * Calls StaticType() on the physics component types one after another, with Collider ahead of the
 * collider shapes and Joint ahead of the joint kinds, and makes no use of what the calls return.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  Collider::StaticType();
  BoxCollider::StaticType();
  SphereCollider::StaticType();
  CapsuleCollider::StaticType();
  MeshCollider::StaticType();
  Rigidbody::StaticType();
  Joint::StaticType();
  ConeTwistJoint::StaticType();
  HingeJoint::StaticType();
}

}  // namespace engine
