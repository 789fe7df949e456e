// Joints, sleep and the census of the physics world.

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BroadphaseLog.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointEntry.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.0174532925f;

}  // namespace

JointEntry::JointEntry(Joint& j) : joint(&j) {}
JointEntry::~JointEntry() = default;

void PhysicsWorld::Add(Joint& j) {
  if (j.entry_) return;
  auto e = std::make_unique<JointEntry>(j);
  e->slot = joints_.size();
  j.entry_ = e.get();
  joints_.push_back(std::move(e));
  jointsDirty_ = true;
}

void PhysicsWorld::Remove(Joint& j) {
  JointEntry* e = j.entry_;
  if (!e) return;
  if (e->inWorld) world_->removeConstraint(e->constraint.get());
  j.entry_ = nullptr;
  size_t slot = e->slot;
  if (slot + 1 != joints_.size()) {
    std::swap(joints_[slot], joints_.back());
    joints_[slot]->slot = slot;
  }
  joints_.pop_back();
}

void PhysicsWorld::ReleaseJoints(const BodyEntry& b, bool forget) {
  for (auto& e : joints_) {
    if (e->a != &b && e->b != &b) continue;
    if (e->inWorld) world_->removeConstraint(e->constraint.get());
    e->inWorld = false;
    if (forget) {
      e->constraint.reset();
      e->a = e->b = nullptr;
    }
  }
  jointsDirty_ = true;
}

void PhysicsWorld::SyncJoints() {
  jointsDirty_ = false;
  // A body Bullet holds now, or nullptr.
  auto Held = [](Rigidbody* rb) -> BodyEntry* {
    BodyEntry* e = rb && rb->enabled() ? rb->entry_ : nullptr;
    return e && e->body && e->inWorld ? e : nullptr;
  };
  for (auto& e : joints_) {
    Joint& j = *e->joint;
    Rigidbody* other = j.connectedBody.Get();
    BodyEntry* a = Held(j.GetComponent<Rigidbody>());
    BodyEntry* b = Held(other);
    bool live = a && (!other || b) && a != b && (a->dynamic || (b && b->dynamic));
    if (e->constraint && (e->a != a || e->b != b)) {
      if (e->inWorld) world_->removeConstraint(e->constraint.get());
      e->inWorld = false;
      e->constraint.reset();
    }
    if (live && !e->constraint) BuildJoint(*e, *a, b);
    if (live && !e->inWorld) {
      world_->addConstraint(e->constraint.get(), !j.enableCollision);
      e->inWorld = true;
    } else if (!live && e->inWorld) {
      world_->removeConstraint(e->constraint.get());
      e->inWorld = false;
    }
  }
}

void PhysicsWorld::BuildJoint(JointEntry& e, BodyEntry& a, BodyEntry* b) {
  Joint& j = *e.joint;
  Joint::Limits limits = j.limits();
  bool hinge = limits.kind == Joint::Limits::Kind::Hinge;
  // The joint's frame in the world from the transforms, which the bodies' poses follow.
  const Transform& t = j.transform();
  Vec3 axis = t.TransformDirection(j.axis).Normalized();
  if (axis == Vec3::Zero()) axis = t.up();
  // The second axis is the object's forward made square to the first, so the limits
  // mean the same on every object: a cone's first swing is sideways, its second to the
  // front and back; a hinge turns from the pose it took hold in.
  Vec3 ref = std::fabs(Vec3::Dot(t.forward(), axis)) < 0.99f ? t.forward() : t.right();
  Vec3 side = (ref - axis * Vec3::Dot(ref, axis)).Normalized();
  // Bullet twists a cone about the frame's X axis and pins a hinge on its Z axis.
  Vec3 x = hinge ? side : axis;
  Vec3 z = hinge ? axis : side;
  Vec3 y = Vec3::Cross(z, x);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(basis, ToBt(t.TransformPoint(j.anchor)));
  auto local = [&](const BodyEntry& body) {
    const Transform& bt = body.rigidbody->transform();
    return ToBt(bt.position(), bt.rotation()).inverse() * frame;
  };
  btTransform frameA = local(a);
  if (hinge) {
    auto h = b ? std::make_unique<btHingeConstraint>(*a.body, *b->body, frameA, local(*b))
               : std::make_unique<btHingeConstraint>(*a.body, frameA);
    h->setLimit(limits.lower * kDegToRad, limits.upper * kDegToRad);
    e.constraint = std::move(h);
  } else {
    auto c = b ? std::make_unique<btConeTwistConstraint>(*a.body, *b->body, frameA, local(*b))
               : std::make_unique<btConeTwistConstraint>(*a.body, frameA);
    // Bullet's first swing span turns about the frame's Z axis, the second about Y.
    c->setLimit(limits.swing1 * kDegToRad, limits.swing2 * kDegToRad, limits.twist * kDegToRad);
    e.constraint = std::move(c);
  }
  e.a = &a;
  e.b = b;
}

namespace {

// The sleeping bodies in a box, gathered first: waking a parked one changes the broadphase.
class SleepersIn : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    PhysicsEntry* e = PhysicsEntry::Of(object);
    if (e && e->kind == PhysicsEntry::Kind::Body && object->getActivationState() == ISLAND_SLEEPING)
      found.push_back(static_cast<BodyEntry*>(e));
    return true;
  }
  std::vector<BodyEntry*> found;
};

}  // namespace

void PhysicsWorld::WakeBodiesIn(const btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  SleepersIn sleepers;
  broadphase_->aabbTest(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax, sleepers);
  for (BodyEntry* b : sleepers.found) {
    if (b->kinematic) {
      b->body->activate(true);
    } else {
      Wake(*b);
    }
  }
}

// --- parking ---------------------------------------------------------------------------

void PhysicsWorld::Wake(BodyEntry& b) {
  Unpark(b);
  if (b.body) b.body->activate(true);
}

void PhysicsWorld::Park(BodyEntry& b) {
  ReleaseJoints(b, false);
  btRigidBody& body = *b.body;
  world_->removeRigidBody(&body);
  b.parked = true;
  b.dynamic = false;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setMassProps(0, btVector3(0, 0, 0));  // static to Bullet, which added it asleep
  world_->addRigidBody(&body, -1, -1);
}

void PhysicsWorld::Unpark(BodyEntry& b) {
  if (!b.parked) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  ApplySettings(b);
  AddToBullet(b);
  // A limb woken alone would hang from a torso that Bullet holds still.
  for (auto& j : joints_) {
    BodyEntry* other = j->a == &b ? j->b : j->b == &b ? j->a : nullptr;
    if (other && other->parked) Unpark(*other);
  }
}

void PhysicsWorld::ParkTheStill(double dt) {
  for (auto& b : bodies_) {
    if (!b->inWorld || !b->dynamic || b->empty || b->body->isActive()) {
      b->stillFor = 0;
      continue;
    }
    b->stillFor += dt;
    if (b->stillFor >= kSecondsToPark) Park(*b);
  }
}

void PhysicsWorld::UnparkTheTouched() {
  std::vector<BodyEntry*> touched;
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
    if (m.getNumContacts() == 0) continue;
    PhysicsEntry* e0 = PhysicsEntry::Of(m.getBody0());
    PhysicsEntry* e1 = PhysicsEntry::Of(m.getBody1());
    // A trigger passing over a parked body does not touch it.
    if (!e0 || !e1 || e0->parked == e1->parked || e0->trigger || e1->trigger) continue;
    PhysicsEntry* parked = e0->parked ? e0 : e1;
    const btCollisionObject* toucher = e0->parked ? m.getBody1() : m.getBody0();
    if (toucher->isActive()) touched.push_back(static_cast<BodyEntry*>(parked));
  }
  for (BodyEntry* b : touched) Unpark(*b);
}

PhysicsWorld::Census PhysicsWorld::Count() const {
  Census c;
  for (const auto& b : bodies_) {
    if (!b->body || !b->inWorld) continue;
    ++c.bodies;
    bool awake = b->body->isActive();
    c.simulated += b->dynamic || b->parked ? 1 : 0;
    c.parked += b->parked ? 1 : 0;
    c.awake += awake ? 1 : 0;
    c.simulatedAwake += awake && b->dynamic ? 1 : 0;
  }
  c.colliders = static_cast<int>(colliders_.size());
  for (const auto& j : joints_) {
    ++c.joints;
    c.jointsActing += j->inWorld ? 1 : 0;
  }
  return c;
}

}  // namespace engine
