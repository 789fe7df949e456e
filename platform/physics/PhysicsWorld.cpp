/*
 * Keeps a Bullet world matched to the engine's colliders, bodies and joints. Joining and most
 * changes only queue an entry; FlushPending then attaches colliders, rebuilds bodies and syncs
 * joints, in that order. A step reads moved transforms in, simulates, writes poses back and sends
 * contact messages last. A collider with a shape is either a child in its body's compound or a
 * collision object of its own. The lists own the entries, while components hold bare pointers that
 * are cleared before the entry is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BroadphaseLog.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointEntry.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/PoseOnDemand.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// Bullet damps by (1 - d)^dt each step; drag in the engine's sense keeps (1 - drag * dt)
// of the velocity per step.
float DampingFor(float drag, double dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 1 and dt 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636. Bullet then
  // applies (1 - 0.636)^0.02, which is 0.98 again.
  double keep = 1 - drag * dt;
  // Drag this strong stops the body within one step; a negative keep would also have no real
  // fractional power.
  if (keep <= 0) return 1;
  return static_cast<float>(1 - std::pow(keep, 1 / dt));
}

// Entries sit in their world's list by slot; the last one fills a gap.
template <class E, class Component>
E& NewEntry(PhysicsWorld* world, std::vector<std::unique_ptr<E>>& list, Component& component) {
  auto e = std::make_unique<E>(component);
  e->world = world;
  e->slot = list.size();
  list.push_back(std::move(e));
  return *list.back();
}

template <class E>
void EraseEntry(std::vector<std::unique_ptr<E>>& list, E& e) {
  // Erasing slot 1 of four moves the entry from slot 3 into it and pops the end. List order is
  // therefore not stable, and `e` is gone when this returns.
  size_t slot = e.slot;
  if (slot + 1 != list.size()) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

template <class E>
void Enqueue(std::vector<E*>& pending, E& e) {
  // The flag keeps an entry in the queue at most once. The queue holds bare pointers, so whoever
  // frees a pending entry has to take it out first.
  if (e.pending) return;
  e.pending = true;
  pending.push_back(&e);
}

// Bullet predicts the motion of every simulated body each step, sleeping or not; a
// sleeper has no velocity, so its prediction is where it lies. Skipping it makes a
// field of fallen ragdolls cost next to nothing.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
};

uint32_t CollidesWith(const std::array<uint32_t, LayerMask::kLayerCount>& matrix, int layer) {
  // A layer outside the matrix collides with nothing, rather than reading past its end.
  return LayerMask::Bit(layer) ? matrix[layer] : 0;
}

}  // namespace

PhysicsEntry* PhysicsEntry::Of(const btCollisionObject* object) {
  // The pointer has to be stored as a PhysicsEntry*, as AttachStandalone and RebuildBody do,
  // because void* carries no type to convert a derived pointer by.
  return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

Collider* PhysicsEntry::ColliderAt(const btCollisionObject* object, int index) {
  PhysicsEntry* e = Of(object);
  if (!e) return nullptr;
  if (e->kind == Kind::Collider) return static_cast<ColliderEntry*>(e)->collider;
  auto& children = static_cast<BodyEntry*>(e)->children;
  if (children.size() == 1) return children[0]->collider;  // a lone shape carries no child index
  // The index is a position in `children`, which RebuildBody keeps equal to the child order of the
  // compound.
  return index >= 0 && static_cast<size_t>(index) < children.size() ? children[index]->collider : nullptr;
}

ColliderEntry::ColliderEntry(Collider& c) : PhysicsEntry(Kind::Collider), collider(&c), id(c.Id()) {}
ColliderEntry::~ColliderEntry() = default;

BodyEntry::BodyEntry(Rigidbody& rb) : PhysicsEntry(Kind::Body) { rigidbody = &rb; }
BodyEntry::~BodyEntry() = default;

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  if (Of(engine)) throw std::logic_error("the engine already has a physics world");
  // At first all layers collide with each other.
  layerMatrix_.fill(~uint32_t{0});
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<BroadphaseLog>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                          configuration_.get());
  ghostPairs_ = std::make_unique<btGhostPairCallback>();
  pairFilter_ = std::make_unique<PairFilter>();
  // Bullet keeps only bare pointers to both callbacks, so the world owns them. The ghost callback
  // is what fills the overlap lists of ghost objects.
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(ToBt(gravity_));
  // Static colliders sleep and have their bounds updated when they move, so a step
  // costs nothing for the scenery.
  world_->setForceUpdateAllAabbs(false);
  // Bullet's own setting, one for the process: a body still for this long sleeps. Its
  // default of 2 s leaves a fallen soldier twitching on the ground a while longer.
  gDeactivationTime = kSecondsToSleep;
  Worlds().push_back(this);
  engine_.AddSubsystem(this);

  // Components enabled before the world existed found nothing to join, so they are taken in here.
  std::vector<SceneObject*> objects = engine_.AllObjects();
  for (SceneObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    for (Rigidbody* rb : o->GetComponents<Rigidbody>()) {
      if (rb->enabled()) Add(*rb);
    }
  }
  for (SceneObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    for (Collider* c : o->GetComponents<Collider>()) {
      if (c->enabled()) Add(*c);
    }
    for (Joint* j : o->GetComponents<Joint>()) {
      if (j->enabled()) Add(*j);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveSubsystem(this);
  std::erase(Worlds(), this);
  while (!poseRequests_.empty()) RemovePoseRequest(*poseRequests_.back());
  // Constraints refer to bodies, so they leave Bullet before the bodies do.
  for (auto& j : joints_) {
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->joint->entry_ = nullptr;
  }
  joints_.clear();
  for (auto& e : colliders_) {
    if (e->object) world_->removeCollisionObject(e->object.get());
    e->collider->entry_ = nullptr;
  }
  for (auto& b : bodies_) {
    Rigidbody& rb = *b->rigidbody;
    if (b->body) {
      rb.velocity_ = FromBt(b->body->getLinearVelocity());
      rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    RemoveFromBullet(*b);
    rb.entry_ = nullptr;
  }
  // Collider entries own the shapes, so they are freed only after the bodies that use them have
  // left Bullet.
  colliders_.clear();
  bodies_.clear();
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
  for (PhysicsWorld* w : Worlds()) {
    if (&w->engine_ == &engine) return w;
  }
  return nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  PhysicsWorld* w = Of(Engine::Current());
  if (!w) throw std::logic_error("the running engine has no physics world");
  return *w;
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // Testing Bit(a) first keeps the index inside the matrix; a bad b has no bit and gives false.
  return LayerMask::Bit(a) && (layerMatrix_[a] & LayerMask::Bit(b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Leaving early when nothing changes spares attaching all colliders again.
  if (!LayerMask::Bit(a) || !LayerMask::Bit(b) || LayersCollide(a, b) == collide) return;
  if (collide) {
    // Both rows are written, because PairFilter and ContactTracker test a pair in one direction
    // only.
    layerMatrix_[a] |= LayerMask::Bit(b);
    layerMatrix_[b] |= LayerMask::Bit(a);
  } else {
    layerMatrix_[a] &= ~LayerMask::Bit(b);
    layerMatrix_[b] &= ~LayerMask::Bit(a);
  }
  // Bullet filters pairs only when they form, so everything goes through the filter again.
  for (auto& e : colliders_) MarkPending(*e);
}

// --- joining and leaving ---------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.entry_) return;
  c.entry_ = &NewEntry(this, colliders_, c);
  MarkPending(*c.entry_);
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return;
  // Detach needs the entry's links, so it runs first. entry_ is cleared and the entry freed before
  // Forget sends its messages, so handlers already find the collider out of the world.
  Detach(*e);
  if (e->pending) std::erase(pendingColliders_, e);
  c.entry_ = nullptr;
  RemoveFromList(*e);
  contacts_.Forget(c);
}

void PhysicsWorld::Refresh(Collider& c) {
  if (c.entry_) MarkPending(*c.entry_);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.entry_) return;
  rb.entry_ = &NewEntry(this, bodies_, rb);
  MarkPending(*rb.entry_);
  // Colliders below it may have belonged to nothing, or to a body further up.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (c->entry_) MarkPending(*c->entry_);
  }
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  ReleaseJoints(*b, true);
  if (b->body) {
    // The velocities go back to the component, and RebuildBody starts from them if the body joins
    // a world again.
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  RemoveFromBullet(*b);
  ReleaseHold(*b);
  for (auto& e : colliders_) {
    // Triggers and static-only colliders carry the rigidbody without being children, so all
    // entries are searched, not just b->children.
    if (e->rigidbody != &rb) continue;
    e->rigidbody = nullptr;
    if (e->body == b) {
      e->body = nullptr;
      e->childIndex = -1;
    }
    // Attach will look up the body again, so the collider moves to another one above it or stands
    // alone.
    MarkPending(*e);
  }
  b->children.clear();
  if (b->pending) std::erase(pendingBodies_, b);
  rb.entry_ = nullptr;
  RemoveFromList(*b);
}

void PhysicsWorld::RemoveFromList(ColliderEntry& e) { EraseEntry(colliders_, e); }

void PhysicsWorld::RemoveFromList(BodyEntry& b) { EraseEntry(bodies_, b); }

void PhysicsWorld::MarkPending(ColliderEntry& e) { Enqueue(pendingColliders_, e); }

void PhysicsWorld::MarkPending(BodyEntry& b) { Enqueue(pendingBodies_, b); }

void PhysicsWorld::Refresh(Rigidbody& rb) {
  if (rb.entry_) MarkPending(*rb.entry_);
}

void PhysicsWorld::FlushPending() {
  // Attaching a collider can queue its body, so this repeats until both queues are empty.
  while (!pendingColliders_.empty() || !pendingBodies_.empty()) {
    // Taking the whole queue lets work done in the loop queue entries again without disturbing the
    // iteration.
    std::vector<ColliderEntry*> colliders = std::exchange(pendingColliders_, {});
    for (ColliderEntry* e : colliders) {
      e->pending = false;
      Attach(*e);
    }
    // Taken after the colliders, so a body is rebuilt once in this round however many of its
    // colliders were attached.
    std::vector<BodyEntry*> bodies = std::exchange(pendingBodies_, {});
    for (BodyEntry* b : bodies) {
      b->pending = false;
      RebuildBody(*b);
    }
  }
  if (jointsDirty_) SyncJoints();
}

// --- building Bullet objects -----------------------------------------------------------

void PhysicsWorld::Detach(ColliderEntry& e) {
  if (e.object) {
    world_->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  if (e.body) {
    // Bullet must never hold a shape that is gone: out of the compound at once (the
    // child order is made whole by the rebuild), or the body out of the world.
    if (e.body->direct) {
      // A direct body uses this very shape. It leaves the world and is pointed at its compound,
      // which has no children in that state, before the shape is freed below. The queued rebuild
      // puts it back.
      RemoveFromBullet(*e.body);
      e.body->body->setCollisionShape(e.body->compound.get());
      e.body->direct = false;
    } else if (e.body->compound && e.shape) {
      e.body->compound->removeChildShape(e.shape.get());
    }
    std::erase(e.body->children, &e);
    MarkPending(*e.body);
    e.body = nullptr;
    e.childIndex = -1;
  }
  e.shape.reset();
  e.empty = true;
}

void PhysicsWorld::Attach(ColliderEntry& e) {
  // Starting from a detached state lets the same path serve a first attach and a later one.
  Detach(e);
  Collider& c = *e.collider;
  // These copies are what AsItWas and PollCollider compare with later to notice a change.
  e.layer = c.gameObject().layer;
  e.isTrigger = c.isTrigger;
  e.parent = c.transform().parent();
  e.key = c.shapeKey();
  e.center = c.center;
  e.trigger = c.isTrigger;
  e.layerBits = LayerMask::Bit(e.layer);
  e.collidesWith = CollidesWith(layerMatrix_, e.layer);
  Rigidbody* rb = c.attachedRigidbody();
  // A rigidbody that has not joined the world counts as none, and the collider then stands alone.
  BodyEntry* body = rb ? rb->entry_ : nullptr;
  e.rigidbody = body ? rb : nullptr;
  // A solid child gets its shape in RebuildBody, where its scale relative to the body is known.
  // Triggers and static-only colliders get an object of their own, but keep e.rigidbody so that
  // they still count as part of the body.
  if (body && !c.isTrigger && !c.isStaticOnly()) {
    body->children.push_back(&e);
    e.body = body;
    MarkPending(*body);
    return;
  }
  AttachStandalone(e);
}

void PhysicsWorld::AttachStandalone(ColliderEntry& e) {
  Collider& c = *e.collider;
  PhysicsPose pose = PhysicsPose::World(c.transform());
  e.shape = c.CreateShape(pose.scale);
  e.scale = pose.scale;
  e.position = pose.position;
  e.rotation = pose.rotation;
  e.version = c.transform().worldVersion();
  e.empty = !e.shape;
  // The entry stays listed without an object; PollCollider queues it again when its shape key
  // changes.
  if (!e.shape) return;
  std::unique_ptr<btCollisionObject> object;
  if (c.isTrigger) {
    object = std::make_unique<btGhostObject>();
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  object->setCollisionShape(e.shape.get());
  // For a position of (0, 1, 0), scale 2, no rotation and a centre of (0, 0.5, 0), the object is
  // placed at (0, 2, 0).
  object->setWorldTransform(ToBt(pose.Apply(c.center), pose.rotation));
  object->setUserPointer(static_cast<PhysicsEntry*>(&e));
  // The two -1 values set all group and mask bits, which leaves the choice of pairs to PairFilter.
  world_->addCollisionObject(object.get(), -1, -1);
  // Asleep, Bullet leaves scenery alone each step (PollStandalonePose moves its bounds);
  // a trigger riding a body stays awake, or it would never meet sleeping scenery.
  object->forceActivationState(e.rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  e.object = std::move(object);
  // Sleeping bodies would not notice scenery that appears among them.
  if (!e.rigidbody) WakeBodiesIn(*e.object);
}

void PhysicsWorld::RebuildBody(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  // The body is out of Bullet while its shape and mass change; AddToBullet puts it back at the
  // end.
  RemoveFromBullet(b);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  b.layerBits = 0;
  b.collidesWith = 0;
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderEntry& ce = *b.children[i];
    Collider& c = *ce.collider;
    PhysicsPose rel = PhysicsPose::Relative(c.transform(), rb.transform());
    ce.shape = c.CreateShape(rel.scale);
    // An empty shape keeps the place of a collider that has none, so compound indices still match
    // `children`.
    if (!ce.shape) ce.shape = std::make_unique<btEmptyShape>();
    ce.key = c.shapeKey();
    ce.center = c.center;
    ce.scale = rel.scale;
    ce.position = rel.position;
    ce.rotation = rel.rotation;
    ce.version = c.transform().worldVersion();
    ce.childIndex = static_cast<int>(i);
    ce.empty = false;
    b.layerBits |= ce.layerBits;
    b.collidesWith |= ce.collidesWith;
  }
  b.empty = b.children.empty();
  // A lone shape without offset or rotation can serve as the body's shape itself. With an offset
  // it needs the compound, because a Bullet shape is centred on its body's origin.
  b.direct = b.children.size() == 1 && b.children[0]->position.SqrLength() == 0 &&
             b.children[0]->center.SqrLength() == 0 && b.children[0]->rotation == Quat::Identity();
  if (!b.direct) {
    for (ColliderEntry* ce : b.children) {
      PhysicsPose rel{ce->position, ce->rotation, ce->scale};
      compound->addChildShape(ToBt(rel.Apply(ce->center), ce->rotation), ce->shape.get());
    }
  }
  btCollisionShape* shape = b.direct ? b.children[0]->shape.get() : compound.get();
  if (!b.body) {
    // ApplySettings replaces this mass of 1 below, before the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<PhysicsEntry*>(&b));
    b.position = rb.transform().position();
    b.rotation = rb.transform().rotation();
    b.version = rb.transform().worldVersion();
    btTransform pose = ToBt(b.position, b.rotation);
    b.body->setWorldTransform(pose);
    // Otherwise Bullet would work out a kinematic body's first motion from the pose it was
    // constructed with, at the origin.
    b.body->setInterpolationWorldTransform(pose);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(shape);
  }
  // This frees the old compound, so it has to follow the change of shape above. The new one is
  // kept even for a direct body, because Detach falls back on it.
  b.compound = std::move(compound);
  ApplySettings(b);
  AddToBullet(b);
}

void PhysicsWorld::ApplySettings(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  // These copies let SettingsChanged spot later edits to the component's fields.
  b.mass = rb.mass;
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
  b.sleepSpeed = rb.sleepSpeed;
  b.sleepAngularSpeed = rb.sleepAngularSpeed;
  b.dynamic = !b.kinematic;
  b.parked = false;
  b.stillFor = 0;
  int flags = body.getCollisionFlags();
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // flags was read before setMassProps, which marks a massless body as static; writing it back
    // leaves the body kinematic instead.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    // Bullet takes zero mass to mean static, so a simulated body gets at least 1e-6.
    btScalar mass = std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    // Without shapes the inertia stays zero, which Bullet turns into a zero inverse, so torque
    // does not turn the body.
    if (!b.empty) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  if (b.gravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // PollBody also calls this for bodies already in the world, so gravity cannot be left to
    // Bullet's setting it when a body is added.
    body.setGravity(b.kinematic ? btVector3(0, 0, 0) : ToBt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // DampingFor depends on the step length, so the engine's fixed step is used.
  double dt = Clock::ToSeconds(engine_.clock().fixedDeltaTicks());
  body.setDamping(DampingFor(b.drag, dt), DampingFor(b.angularDrag, dt));
  body.setAngularFactor(b.freezeRotation ? 0 : 1);
  body.setSleepingThresholds(b.sleepSpeed, b.sleepAngularSpeed);
}

void PhysicsWorld::AddToBullet(BodyEntry& b) {
  if (b.inWorld) return;
  world_->addRigidBody(b.body.get(), -1, -1);
  b.inWorld = true;
  // Forced, for activate() keeps a state that forbids sleep: a ragdoll part let go by
  // its kinematic pose would stay awake for good. A kinematic body at rest sleeps too
  // (it wakes when moved), so a standing soldier's parts cost nothing.
  b.body->forceActivationState(ACTIVE_TAG);
  b.body->setDeactivationTime(0);
  // A body that has just entered may be what a waiting joint needs to take hold.
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveFromBullet(BodyEntry& b) {
  if (!b.inWorld) return;
  // Joints are released while the body is still in the world, so that no constraint there refers
  // to a removed one.
  ReleaseJoints(b, false);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// --- following transforms --------------------------------------------------------------

namespace {

bool SettingsChanged(const Rigidbody& rb, const BodyEntry& b) {
  return rb.mass != b.mass || rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
         rb.freezeRotation != b.freezeRotation || rb.sleepSpeed != b.sleepSpeed ||
         rb.sleepAngularSpeed != b.sleepAngularSpeed;
}

// Nearly every entry is as it was at the last step. Saying so takes a few reads, kept
// apart from the full polls, which would set up their whole work for each of hundreds
// of entries a step.
bool AsItWas(const ColliderEntry& e) {
  const Collider& c = *e.collider;
  const Transform& t = c.transform();
  if (c.isTrigger != e.isTrigger || c.gameObject().layer != e.layer || t.parent() != e.parent) return false;
  if (c.center != e.center || !(c.shapeKey() == e.key)) return false;
  if (t.worldVersion() == e.version) return true;
  // On a held body's own object it can only move with the body.
  return e.body && e.body->heldBy && &t == &e.body->rigidbody->transform();
}

bool AsItWas(const BodyEntry& b) {
  const Rigidbody& rb = *b.rigidbody;
  if (rb.isKinematic != b.kinematic || SettingsChanged(rb, b) || b.movePosition || b.moveRotation) return false;
  if (b.heldBy && b.kinematic) return true;  // its pose request moves it
  return rb.transform().worldVersion() == b.version;
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
  // Entries need their shapes and bodies before they can be compared. The polls may queue new
  // work, which the second flush carries out.
  Flush();
  for (auto& e : colliders_) {
    if (!e->pending && !AsItWas(*e)) PollCollider(*e);
  }
  for (auto& b : bodies_) {
    if (!b->pending && !AsItWas(*b)) PollBody(*b);
  }
  Flush();
}

// For an entry that is not as it was (AsItWas): moved, reshaped or switched.
void PhysicsWorld::PollCollider(ColliderEntry& e) {
  Collider& c = *e.collider;
  if (c.isTrigger != e.isTrigger || c.gameObject().layer != e.layer || c.transform().parent() != e.parent) {
    // Any of these can put the collider under another body or into another kind of object, so it
    // is attached afresh.
    MarkPending(e);
    return;
  }
  uint32_t version = c.transform().worldVersion();
  if (e.body) {
    const Transform& bodyTransform = e.body->rigidbody->transform();
    if (!c.transform().IsChildOf(bodyTransform)) {  // a parent further up moved it away
      MarkPending(e);
      return;
    }
    PhysicsPose rel = PhysicsPose::Relative(c.transform(), bodyTransform);
    bool moved = rel.position != e.position || rel.rotation != e.rotation || c.center != e.center;
    // Scale and dimensions are built into the shape, and a direct body has no compound child to
    // shift, so these cases rebuild the body. An ordinary move only updates the child's transform
    // below.
    if (c.shapeKey() != e.key || rel.scale != e.scale || (moved && e.body->direct)) {
      MarkPending(*e.body);
    } else {
      // Stored even when nothing moved relative to the body: a collider carried along by its body
      // gets a new world version but the same relative pose.
      e.version = version;
      if (!moved) return;
      e.position = rel.position;
      e.rotation = rel.rotation;
      e.center = c.center;
      e.body->compound->updateChildTransform(e.childIndex, ToBt(rel.Apply(c.center), rel.rotation));
      if (e.body->inWorld) UpdateBodyAabb(*e.body->body);
    }
    return;
  }
  if (e.empty) {
    if (c.shapeKey() != e.key) MarkPending(e);
    return;
  }
  PollStandalonePose(e);
}

void PhysicsWorld::PollStandalonePose(ColliderEntry& e) {
  Collider& c = *e.collider;
  uint32_t version = c.transform().worldVersion();
  // PhysicsStep calls this without asking AsItWas first, so it checks for itself.
  if (version == e.version && c.center == e.center && c.shapeKey() == e.key) return;
  PhysicsPose pose = PhysicsPose::World(c.transform());
  if (pose.scale != e.scale || c.shapeKey() != e.key) {
    MarkPending(e);
    return;
  }
  e.version = version;
  if (pose.position == e.position && pose.rotation == e.rotation && c.center == e.center) return;
  e.position = pose.position;
  e.rotation = pose.rotation;
  e.center = c.center;
  e.object->setWorldTransform(ToBt(pose.Apply(c.center), pose.rotation));
  // Bullet does not refresh the bounds of sleeping objects by itself here, so without this the
  // broadphase would keep the old place.
  world_->updateSingleAabb(e.object.get());
  if (!e.rigidbody) WakeBodiesIn(*e.object);
}

void PhysicsWorld::PollBody(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (b.parked) {
    if (rb.isKinematic == b.kinematic && !SettingsChanged(rb, b) && !b.movePosition && !b.moveRotation &&
        rb.transform().worldVersion() == b.version) {
      return;
    }
    // A parked body is held as scenery, so it returns to the simulation before any change is
    // applied.
    Unpark(b);
  }
  if (rb.isKinematic != b.kinematic) {
    // Bullet sorts bodies into static and moving when they are added.
    MarkPending(b);
    return;
  }
  if (SettingsChanged(rb, b)) ApplySettings(b);
  if (b.heldBy && b.kinematic && !b.movePosition && !b.moveRotation) return;  // its pose request moves it
  const Transform& t = rb.transform();
  btTransform target = body.getWorldTransform();
  // A requested move wins over the transform. The target starts from the body's current pose, so a
  // request for position alone keeps the rotation.
  if (b.movePosition || b.moveRotation) {
    if (b.movePosition) target.setOrigin(ToBt(*b.movePosition));
    if (b.moveRotation) target.setRotation(ToBt(*b.moveRotation));
  } else {
    if (t.worldVersion() == b.version) return;
    b.version = t.worldVersion();
    Vec3 p = t.position();
    Quat q = t.rotation();
    // The version can change while the pose stays equal; returning here avoids waking the body for
    // nothing.
    if (p == b.position && q == b.rotation) return;
    b.position = p;
    b.rotation = q;
    target = ToBt(p, q);
  }
  body.setWorldTransform(target);
  // A kinematic body keeps its last pose, from which Bullet works out its sweep velocity.
  if (!b.kinematic) body.setInterpolationWorldTransform(target);
  body.activate(true);
  if (b.inWorld) UpdateBodyAabb(body);
}

void PhysicsWorld::UpdateBodyAabb(btRigidBody& body) {
  // The step about to run refreshes the bounds of every awake body itself; a living
  // soldier's animated parts would otherwise have theirs worked out twice a step.
  if (stepping_ && body.isActive()) return;
  world_->updateSingleAabb(&body);
}

void PhysicsWorld::WriteBack(BodyEntry& b) {
  if (!b.inWorld) return;
  // Noted before the requests are cleared, since each request serves one step.
  bool moved = b.movePosition || b.moveRotation;
  b.movePosition.reset();
  b.moveRotation.reset();
  btRigidBody& body = *b.body;
  // A kinematic body follows its transform, so it is written back only after a requested move. A
  // sleeping simulated body has not moved.
  if (b.kinematic ? !moved : !body.isActive()) return;
  Transform& t = b.rigidbody->transform();
  const btTransform& pose = body.getWorldTransform();
  t.SetPosition(FromBt(pose.getOrigin()));
  t.SetRotation(FromBt(pose.getRotation()));
  // Read back from the transform, together with its version, so the next poll does not mistake
  // this write for a move from outside.
  b.position = t.position();
  b.rotation = t.rotation();
  b.version = t.worldVersion();
}

// --- stepping --------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(double fixedDeltaSeconds) {
  PoseNearMovers();
  // Lets UpdateBodyAabb skip awake bodies, whose bounds this step refreshes. It is switched off
  // again because a sync between steps gets no such refresh.
  stepping_ = true;
  SyncTransforms();
  stepping_ = false;
  for (auto& b : bodies_) {
    // Taken after the sync and before the solver runs; ContactTracker works out impact velocities
    // from it.
    if (b->inWorld) b->velocityBeforeStep = FromBt(b->body->getLinearVelocity());
  }
  btScalar dt = static_cast<btScalar>(fixedDeltaSeconds);
  // One substep of exactly dt: the engine's clock sets the pace, and Bullet neither splits nor
  // interpolates the time.
  world_->stepSimulation(dt, 1, dt);
  UnparkTheTouched();
  movers_.clear();
  for (auto& b : bodies_) {
    WriteBack(*b);
    if (b->inWorld && !b->kinematic && !b->empty && b->body->isActive())
      NoteMover(*b->body, FromBt(b->body->getLinearVelocity()), b->collidesWith, fixedDeltaSeconds);
  }
  ParkTheStill(fixedDeltaSeconds);
  // Triggers riding on bodies follow them now, so queries agree with the bodies.
  for (auto& e : colliders_) {
    // A pending trigger is skipped, since its attach will read the pose afresh.
    if (!e->rigidbody || !e->object || e->pending) continue;
    PollStandalonePose(*e);
    const BodyEntry* carrier = e->rigidbody->entry_;
    if (e->trigger && carrier && carrier->body)
      NoteMover(*e->object, FromBt(carrier->body->getLinearVelocity()), e->collidesWith, fixedDeltaSeconds);
  }
  // Comes last, when poses are written back and no loop over the entry lists is running, because
  // handlers may add or remove colliders and bodies.
  contacts_.Update(*dispatcher_, layerMatrix_);
}

}  // namespace engine
