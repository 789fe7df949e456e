/*
 * Registers the joint components and their fields, and ties a joint's enabled state to the physics
 * world. The joint itself builds nothing: it adds and removes itself, and limits() hands over its
 * kind and angles in one common form.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/JointEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Joint, Component)
ENGINE_DEFINE_COMPONENT(ConeTwistJoint, Joint)
ENGINE_DEFINE_COMPONENT(HingeJoint, Joint)

void Joint::Reflect(TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("enableCollision", &Joint::enableCollision);
}

void ConeTwistJoint::Reflect(TypeBuilder<ConeTwistJoint>& t) {
  t.Field("swingLimit1", &ConeTwistJoint::swingLimit1)
      .Field("swingLimit2", &ConeTwistJoint::swingLimit2)
      .Field("twistLimit", &ConeTwistJoint::twistLimit);
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
  t.Field("lowerLimit", &HingeJoint::lowerLimit).Field("upperLimit", &HingeJoint::upperLimit);
}

Joint::Limits ConeTwistJoint::limits() const {
  // The hinge fields stay 0 here, as the cone fields do for a hinge; kind tells which of them
  // count.
  Limits l;
  l.kind = Limits::Kind::ConeTwist;
  l.swing1 = swingLimit1;
  l.swing2 = swingLimit2;
  l.twist = twistLimit;
  return l;
}

Joint::Limits HingeJoint::limits() const {
  Limits l;
  l.kind = Limits::Kind::Hinge;
  l.lower = lowerLimit;
  l.upper = upperLimit;
  return l;
}

void Joint::OnEnable() {
  // With no world yet there is nothing to join; the PhysicsWorld constructor picks up joints that
  // are already enabled.
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Add(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Remove(*this);
}

bool Joint::IsActing() const {
  if (!entry_) return false;
  PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine());
  // Flushing applies waiting changes, which can build or drop the constraint, so entry_ is tested
  // again afterwards.
  if (world) world->Flush();
  return entry_ && entry_->inWorld;
}

}  // namespace engine
