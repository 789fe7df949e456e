/*
 * Turns the contact manifolds left by a physics step into enter and exit messages. Update reads
 * contact points as collider pairs, sorts them and diffs them against pairs_, the set of the step
 * before, while Forget takes out a collider that leaves in between. Pairs hold ids, not pointers,
 * and the ids are resolved again before messages go out, because a handler may remove either side.
 * pairs_ has to stay sorted, since both set differences rely on it.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/core/Behaviour.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
// Puts the index in the high 32 bits and the generation in the low ones: index 5, generation 2
// gives 0x0000000500000002. Resolve splits the key the same way, so the two must change together.
uint64_t ContactTracker::Key(const Collider& c) {
  ObjectId id = c.Id();
  return (uint64_t{id.index} << 32) | id.generation;
}

Collider* ContactTracker::Resolve(uint64_t key) {
  ObjectId id{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
  return dynamic_cast<Collider*>(Object::Resolve(id));
}

bool ContactTracker::InWorld(const Collider* c) { return c && c->entry_; }

Vec3 ContactTracker::VelocityOf(const Collider& c) {
  // Uses the velocity saved before the step, since by now the solver has already changed the live
  // one through the impact. A collider without a body in the world counts as standing still.
  Rigidbody* rb = c.entry_ ? c.entry_->rigidbody : nullptr;
  return rb && rb->entry_ ? rb->entry_->velocityBeforeStep : Vec3{};
}

bool ContactTracker::Read(const btPersistentManifold& m, int index, const LayerMatrix& layers, Pair& pair,
                          ContactPoint* point) {
  const PhysicsEntry* e0 = PhysicsEntry::Of(m.getBody0());
  const PhysicsEntry* e1 = PhysicsEntry::Of(m.getBody1());
  if (!e0 || !e1) return false;
  bool trigger = e0->trigger || e1->trigger;
  const btManifoldPoint& pt = m.getContactPoint(index);
  // A trigger counts what is inside it; solids count what Bullet keeps in contact.
  if (trigger && pt.getDistance() > 0) return false;
  Collider* c0 = PhysicsEntry::ColliderAt(m.getBody0(), pt.m_index0);
  Collider* c1 = PhysicsEntry::ColliderAt(m.getBody1(), pt.m_index1);
  if (!c0 || !c1 || c0 == c1) return false;
  // Parts of one body share its broadphase entry, so their own layers are checked here.
  int l0 = c0->gameObject().layer, l1 = c1->gameObject().layer;
  // Bit(l0) is tested first because a layer outside 0 to 31 would index past the matrix. For such
  // an l1 the mask is 0, so the second test refuses it.
  if (LayerMask::Bit(l0) == 0 || (layers[l0] & LayerMask::Bit(l1)) == 0) return false;
  uint64_t k0 = Key(*c0), k1 = Key(*c1);
  // Ordering the keys gives the same pair whichever body Bullet lists first.
  pair = {std::min(k0, k1), std::max(k0, k1), trigger};
  if (point) {
    // Bullet's normal points from body 1 to body 0.
    Vec3 normal = FromBt(pt.m_normalWorldOnB);
    point->point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
    // The stored normal points towards the pair's first collider. With k0 = 9 and k1 = 4 the first
    // is c1, and Bullet's normal points away from it, so it is negated.
    point->normal = k0 < k1 ? normal : -normal;
    point->separation = pt.getDistance();
  }
  return true;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const LayerMatrix& layers) {
  touches_.clear();
  // Between two lone shapes every point names the same pair: one point that counts is enough.
  auto lone = [](const PhysicsEntry* e) {
    return e && (e->kind == PhysicsEntry::Kind::Collider || static_cast<const BodyEntry*>(e)->children.size() == 1);
  };
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    bool once = lone(PhysicsEntry::Of(m.getBody0())) && lone(PhysicsEntry::Of(m.getBody1()));
    for (int p = 0, count = m.getNumContacts(); p < count; ++p) {
      Pair pair;
      if (!Read(m, p, layers, pair, nullptr)) continue;
      if (once) {
        touches_.push_back({pair, i});
        break;
      }
      // Drops only a repeat that directly follows; others, as when points of two child pairs
      // alternate, go in the sort and unique below.
      if (!touches_.empty() && touches_.back().manifold == i && touches_.back().pair == pair) continue;
      touches_.push_back({pair, i});
    }
  }
  // The same touches in the same order as last step (a world at rest): nothing began
  // or ended.
  if (touches_ == lastTouches_) return;
  // Kept in the order read, before sorting, because the comparison above is with a fresh unsorted
  // reading. The same touches in another order merely cost a full diff.
  lastTouches_ = touches_;
  std::sort(touches_.begin(), touches_.end());
  touches_.erase(std::unique(touches_.begin(), touches_.end()), touches_.end());

  std::vector<Pair> now;
  now.reserve(touches_.size());
  for (const Touch& t : touches_) {
    // One pair can span several manifolds; sorting has put those touches side by side.
    if (now.empty() || now.back() != t.pair) now.push_back(t.pair);
  }
  std::vector<Pair> began, ended;
  // With now = {A, B} and pairs_ = {B, C}, A began, C ended and B sends nothing. The trigger flag
  // is part of the comparison, so a solid pair that turns into a trigger pair ends and begins
  // anew.
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(began));
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(ended));
  auto parkedInside = std::partition(ended.begin(), ended.end(), [](const Pair& p) { return !ParkedInside(p); });
  if (parkedInside != ended.end()) {
    // Pairs still inside go back into the current set, so they send no exit now and no second
    // enter once Bullet reports them again.
    now.insert(now.end(), parkedInside, ended.end());
    std::sort(now.begin(), now.end());
    ended.erase(parkedInside, ended.end());
  }
  // Stored before any message goes out, so that a handler that removes a collider has Forget work
  // on the new set. The loops below run over local lists, which Forget does not touch.
  pairs_ = std::move(now);

  // The points of new solid pairs, read before any handler can change the manifolds.
  std::vector<std::vector<ContactPoint>> beganPoints(began.size());
  auto touch = touches_.begin();
  for (size_t b = 0; b < began.size(); ++b) {
    const Pair& p = began[b];
    if (p.trigger) continue;
    // began and touches_ are both sorted, so each search can start where the last one stopped.
    touch = std::lower_bound(touch, touches_.end(), p, [](const Touch& t, const Pair& k) { return t.pair < k; });
    for (auto it = touch; it != touches_.end() && it->pair == p; ++it) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(it->manifold);
      for (int i = 0, count = m.getNumContacts(); i < count; ++i) {
        Pair pair;
        ContactPoint point;
        // A manifold between compound bodies can mix points of several child pairs, so each point
        // is matched to this pair again.
        if (Read(m, i, layers, pair, &point) && pair == p) beganPoints[b].push_back(point);
      }
    }
  }

  // Handlers may disable, destroy or move anything; every message re-checks both sides.
  for (const Pair& p : ended) {
    if (!p.trigger) continue;
    Collider* a = Resolve(p.a);
    Collider* b = Resolve(p.b);
    if (!InWorld(a) || !InWorld(b)) continue;
    SendExit(*a, *b);
    if (InWorld(a) && InWorld(b)) SendExit(*b, *a);
  }
  for (size_t b = 0; b < began.size(); ++b) SendEnter(began[b], beganPoints[b]);
}

const btCollisionObject* ContactTracker::ObjectOf(const Collider& c) {
  const ColliderEntry* e = c.entry_;
  if (!e) return nullptr;
  return e->body ? static_cast<const btCollisionObject*>(e->body->body.get()) : e->object.get();
}

// Bullet keeps no contact between two things that both sleep, and a parked body sleeps
// for good: lying in a trigger that sleeps too, it is still inside while their bounds meet.
bool ContactTracker::ParkedInside(const Pair& p) {
  if (!p.trigger) return false;
  const Collider* a = Resolve(p.a);
  const Collider* b = Resolve(p.b);
  if (!InWorld(a) || !InWorld(b)) return false;
  const btCollisionObject* oa = ObjectOf(*a);
  const btCollisionObject* ob = ObjectOf(*b);
  // If either side were awake Bullet would still report the contact, so its absence is a real end.
  if (!oa || !ob || oa->isActive() || ob->isActive()) return false;
  const PhysicsEntry* ea = PhysicsEntry::Of(oa);
  const PhysicsEntry* eb = PhysicsEntry::Of(ob);
  if (!ea || !eb || !(ea->parked || eb->parked)) return false;
  const btBroadphaseProxy* pa = oa->getBroadphaseHandle();
  const btBroadphaseProxy* pb = ob->getBroadphaseHandle();
  return pa && pb && TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

void ContactTracker::SendEnter(const Pair& pair, const std::vector<ContactPoint>& points) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = Resolve(side == 0 ? pair.a : pair.b);
    Collider* other = Resolve(side == 0 ? pair.b : pair.a);
    if (!InWorld(self) || !InWorld(other)) return;
    if (pair.trigger) {
      for (const Ref<Behaviour>& l : Listeners(*self)) {
        Behaviour* b = l.Get();
        if (b && b->isActiveAndEnabled() && InWorld(other)) b->OnTriggerEnter(*other);
      }
      continue;
    }
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
    c.contacts = points;
    if (side == 1) {
      // The points were read with normals towards pair.a. The second round tells pair.b, so they
      // are flipped to point towards the receiver again.
      for (ContactPoint& p : c.contacts) p.normal = -p.normal;
    }
    for (const Ref<Behaviour>& l : Listeners(*self)) {
      Behaviour* b = l.Get();
      if (b && b->isActiveAndEnabled()) b->OnCollisionEnter(c);
    }
  }
}

void ContactTracker::SendExit(Collider& survivor, Collider& gone) {
  Ref<Collider> goneRef(&gone);
  for (const Ref<Behaviour>& l : Listeners(survivor)) {
    Behaviour* b = l.Get();
    if (b && b->isActiveAndEnabled() && goneRef) b->OnTriggerExit(gone);
  }
}

void ContactTracker::Forget(Collider& leaving) {
  uint64_t key = Key(leaving);
  // Without this, a collider that left and came back between two steps could yield the same
  // touches, and Update would return before noticing that its pairs were dropped.
  lastTouches_.clear();  // the next step compares against pairs_ afresh
  std::vector<uint64_t> survivors;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != key && p.b != key) return false;
    // Survivors are only collected here and told afterwards, because a handler may change pairs_
    // while it is being erased from.
    if (p.trigger) survivors.push_back(p.a == key ? p.b : p.a);
    return true;
  });
  for (uint64_t s : survivors) {
    Collider* survivor = Resolve(s);
    if (InWorld(survivor)) SendExit(*survivor, leaving);
  }
}

std::vector<Ref<Behaviour>> ContactTracker::Listeners(const Collider& collider) {
  std::vector<Ref<Behaviour>> out;
  auto collect = [&](const SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    }
  };
  collect(collider.gameObject());
  Rigidbody* rb = collider.attachedRigidbody();
  // Skipped when the body sits on the collider's own object, or its behaviours would hear each
  // message twice.
  if (rb && &rb->gameObject() != &collider.gameObject()) collect(rb->gameObject());
  return out;
}

}  // namespace engine
