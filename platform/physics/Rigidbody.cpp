/*
 * Connects the Rigidbody component to its Bullet body. OnEnable and OnDisable add it to and remove
 * it from the PhysicsWorld, and the other calls reach the body through Entry(), which first
 * applies pending changes. Setters and pushes wake the body before touching it, because a parked
 * one is static to Bullet. Without a Bullet body, velocities are read from stored values, moves go
 * straight to the transform and pushes do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <array>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<ForceMode>::Get() {
  // The numbers pair each name with a ForceMode value, so this table and the enum have to change
  // together.
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}}};
  return kNames;
}

ENGINE_DEFINE_COMPONENT(Rigidbody, Component)

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("sleepSpeed", &Rigidbody::sleepSpeed)
      .Field("sleepAngularSpeed", &Rigidbody::sleepAngularSpeed);
  t.Op("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Remove(*this);
}

BodyEntry* Rigidbody::Entry() const {
  if (!entry_) return nullptr;
  // A body just switched between kinematic and simulated takes a push in the same frame
  // (the killing hit on a ragdoll), so the switch is applied now rather than at the step.
  if (entry_->body && isKinematic != entry_->kinematic) entry_->world->Refresh(const_cast<Rigidbody&>(*this));
  entry_->world->Flush();
  // The entry is looked at again after the flush, because a body may exist only from then on.
  return entry_ && entry_->body ? entry_ : nullptr;
}

Vec3 Rigidbody::velocity() const {
  BodyEntry* e = Entry();
  return e ? FromBt(e->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  // Stored even when there is no body yet, so that velocity() can still return it.
  velocity_ = v;
  if (BodyEntry* e = Entry()) {
    // Waking comes first: Unpark restores the settings and adds the body to Bullet again, so the
    // velocity has to be set after that.
    e->world->Wake(*e);
    e->body->setLinearVelocity(ToBt(v));
  }
}

Vec3 Rigidbody::angularVelocity() const {
  BodyEntry* e = Entry();
  return e ? FromBt(e->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (BodyEntry* e = Entry()) {
    e->world->Wake(*e);
    e->body->setAngularVelocity(ToBt(w));
  }
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  BodyEntry* e = Entry();
  if (!e) return velocity_;
  // Bullet wants the offset from the centre of mass, not a world point. A spin of 2 about Y adds
  // (0,0,-6) at an offset of 3 along X.
  return FromBt(e->body->getVelocityInLocalPoint(ToBt(worldPoint) - e->body->getCenterOfMassPosition()));
}

namespace {

// Pushes a body only when the simulation moves it.
btRigidBody* Pushable(BodyEntry* e) {
  if (!e || e->kinematic) return nullptr;
  // Parking sets the mass to zero, so the body must be woken before Scaled reads its inverse mass.
  e->world->Wake(*e);
  return e->body.get();
}

// Acceleration and VelocityChange act alike on every mass: scale them by it.
btVector3 Scaled(const btRigidBody& body, Vec3 v, ForceMode mode) {
  bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // An acceleration of 2 on a mass of 5 becomes a force of 10. A zero inverse mass gives 0, which
  // avoids a division by zero.
  btScalar m = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  return ToBt(v) * (massFree ? m : 1);
}

// Instant modes change the velocity at once; the others add to a force that Bullet applies over
// the step.
bool Instant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* body = Pushable(Entry());
  if (!body) return;
  btVector3 f = Scaled(*body, force, mode);
  if (Instant(mode)) {
    body->applyCentralImpulse(f);
  } else {
    body->applyCentralForce(f);
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  btRigidBody* body = Pushable(Entry());
  if (!body) return;
  btVector3 f = Scaled(*body, force, mode);
  btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
  if (Instant(mode)) {
    body->applyImpulse(f, arm);
  } else {
    body->applyForce(f, arm);
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* body = Pushable(Entry());
  if (!body) return;
  btVector3 t = ToBt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Through the world inertia tensor, so every body turns alike.
    const btMatrix3x3& r = body->getWorldTransform().getBasis();
    btVector3 inv = body->getInvInertiaDiagLocal();
    btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    // The torque is turned into the body's own axes, scaled by the inertia there and turned back.
    // An axis with zero inverse inertia gets no torque.
    t = r * (inertia * (r.transpose() * t));
  }
  if (Instant(mode)) {
    body->applyTorqueImpulse(t);
  } else {
    body->applyTorque(t);
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  BodyEntry* e = Entry();
  if (!e || e->kinematic) return;
  Vec3 centre = FromBt(e->body->getCenterOfMassPosition());
  float distance = Vec3::Distance(centre, position);
  if (radius > 0 && distance > radius) return;
  // The push fades evenly to nothing at the edge: force 100 with radius 10 at distance 4 gives 60.
  // A radius of zero or less means full strength at any distance.
  float strength = radius > 0 ? force * (1 - distance / radius) : force;
  // Lowering the origin tilts the push upwards, while the fading above still uses the true
  // position.
  Vec3 from = position - Vec3::Up() * upwardsModifier;
  Vec3 dir = (centre - from).Normalized();
  if (dir == Vec3::Zero()) dir = Vec3::Up();
  AddForce(dir * strength, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (BodyEntry* e = Entry()) {
    // With a body the target is only noted in the entry, and the transform does not change in this
    // call.
    e->movePosition = position;
  } else {
    transform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (BodyEntry* e = Entry()) {
    e->moveRotation = rotation.Normalized();
  } else {
    transform().SetRotation(rotation);
  }
}

bool Rigidbody::IsSleeping() const {
  BodyEntry* e = Entry();
  // A kinematic body is never reported as sleeping, even when Bullet has let it go inactive.
  return e && !e->kinematic && !e->body->isActive();
}

void Rigidbody::WakeUp() {
  if (BodyEntry* e = Entry()) e->world->Wake(*e);
}

}  // namespace engine
