// Joints, sleep and the census of the physics world.

#include <algorithm>
#include <cmath>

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

class WakeCallback : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const PhysicsEntry* e = PhysicsEntry::Of(object);
    if (e && e->kind == PhysicsEntry::Kind::Body && object->getActivationState() == ISLAND_SLEEPING) object->activate(true);
    return true;
  }
};

}  // namespace

void PhysicsWorld::WakeBodiesIn(const btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  WakeCallback wake;
  broadphase_->aabbTest(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax, wake);
}

PhysicsWorld::Census PhysicsWorld::Count() const {
  Census c;
  for (const auto& b : bodies_) {
    if (!b->body || !b->inWorld) continue;
    ++c.bodies;
    bool awake = b->body->isActive();
    c.simulated += b->dynamic ? 1 : 0;
    c.awake += awake ? 1 : 0;
    c.simulatedAwake += awake && b->dynamic ? 1 : 0;
  }
  for (const auto& j : joints_) {
    ++c.joints;
    c.jointsActing += j->inWorld ? 1 : 0;
  }
  return c;
}

}  // namespace engine
