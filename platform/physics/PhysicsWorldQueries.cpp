/*
 * Answers ray, sweep and overlap queries against the Bullet world. A query builds a QueryFilter,
 * calls PoseWithin so that waiting colliders near its path are put in place, then Query() to bring
 * Bullet up to date, and only then runs the Bullet test with a collector. During the test the
 * collectors ask Accepts about each broadphase proxy and Accept about the collider that was met.
 * SweepCapsule can also pass a memo, and Sweep then hands back the stored answer if the key is the
 * same and the broadphase log shows no change in the swept box.
 */
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BroadphaseLog.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

bool QueryFilter::Ignores(const SceneObject& o) const {
  for (const SceneObject* i : ignore) {
    // The object itself is compared as well as its parents, and null slots are passed over, so a
    // partly filled array works.
    if (i && (&o == i || o.transform().IsChildOf(i->transform()))) return true;
  }
  return false;
}

bool QueryFilter::Accepts(const btBroadphaseProxy* proxy) const {
  const PhysicsEntry* e = PhysicsEntry::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  // For a body, layerBits can cover several layers, so passing here means only that some part may
  // be visible; Accept decides for the part that was hit.
  if (!e || e->empty || (e->layerBits & layers) == 0 || (!triggers && e->trigger)) return false;
  // MakeFilter packs the ignored objects to the front, so an empty first slot means there are none
  // and the walk up the parents is saved.
  if (!ignore[0]) return true;
  // A body under an ignored object has all its colliders there too: skipped before any
  // narrow test (a soldier's own head round his eyes).
  const SceneObject& owner = e->kind == PhysicsEntry::Kind::Body
                                 ? e->rigidbody->gameObject()
                                 : static_cast<const ColliderEntry*>(e)->collider->gameObject();
  return !Ignores(owner);
}

Collider* QueryFilter::Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
  const PhysicsEntry* e = PhysicsEntry::Of(object);
  // The triangle index picks the part of the object that was met; -1 stands in when Bullet gives
  // no shape info.
  Collider* c = PhysicsEntry::ColliderAt(object, info ? info->m_triangleIndex : -1);
  if (!e || !c) return nullptr;
  // If a body has parts on layers 8 and 9 and the mask holds only 9, the body passes Accepts, but
  // a hit on the part on layer 8 is dropped here.
  if (e->kind == PhysicsEntry::Kind::Body && (LayerMask::Bit(c->gameObject().layer) & layers) == 0) return nullptr;
  if (ignore[0] && Ignores(c->gameObject())) return nullptr;
  return c;
}

namespace {

// Call it only after Accept has returned a collider: that proves the object has a PhysicsEntry,
// which is read here without a check.
RaycastHit MakeHit(Collider& c, const btCollisionObject* object, Vec3 point, Vec3 normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = &c;
  hit.rigidbody = PhysicsEntry::Of(object)->rigidbody;
  return hit;
}

struct RayShape {
  btVector3 from, to;
  float length = 0;
  bool valid = false;
};

// Turns a direction of any length into a segment with a finite end. A zero direction, or a length
// that is zero, negative or NaN, leaves `valid` false, and callers must test that before using the
// ends.
RayShape MakeRay(Vec3 origin, Vec3 direction, float maxDistance) {
  RayShape r;
  Vec3 dir = direction.Normalized();
  // An infinite maxDistance is cut to kMaxQueryDistance here, so "no limit" still gives an end
  // point Bullet can work with.
  r.length = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
  r.valid = dir != Vec3::Zero() && r.length > 0 && std::isfinite(r.length);
  r.from = ToBt(origin);
  r.to = ToBt(origin + dir * r.length);
  return r;
}

Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  // A local normal needs only the object's rotation; its position must not be added to a
  // direction.
  return FromBt(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

// Gathers ray hits, either the nearest one or all of them. It keeps references to the filter and
// the ray, so both must outlive it.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, const RayShape& ray, bool all) : filter_(filter), ray_(ray), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = filter_.Accept(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the fraction unchanged keeps the ray at its present length, so a rejected collider
    // does not hide what lies behind it.
    if (!c) return m_closestHitFraction;
    btScalar f = r.m_hitFraction;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 40 long is a hit at distance 10.
    RaycastHit hit = MakeHit(*c, r.m_collisionObject, FromBt(ray_.from.lerp(ray_.to, f)),
                             WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), f * ray_.length);
    m_collisionObject = r.m_collisionObject;
    if (all_) {
      hits.push_back(hit);
      // The closest fraction is left alone so that farther hits are still reported. They come in
      // the order Bullet finds them, not sorted by distance.
      return m_closestHitFraction;
    }
    // Bullet reports only hits nearer than m_closestHitFraction, so each accepted hit replaces the
    // one before and the last to arrive is the nearest.
    hits.assign(1, hit);
    m_closestHitFraction = f;
    return f;
  }

  std::vector<RaycastHit> hits;

 private:
  const QueryFilter& filter_;
  const RayShape& ray_;
  bool all_;
};

// Keeps the nearest hit of a moving shape; `hit` stays empty when nothing accepted was met.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const QueryFilter& filter, float length) : filter_(filter), length_(length) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = filter_.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    // For sweeps Bullet reports the hit point in world space despite the member's name.
    hit = MakeHit(*c, r.m_hitCollisionObject, FromBt(r.m_hitPointLocal),
                  WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                  r.m_hitFraction * length_);
    // Shortens the rest of the sweep to this hit, so a later result can only be nearer.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::optional<RaycastHit> hit;

 private:
  const QueryFilter& filter_;
  float length_;
};

// Gathers the colliders that touch the probe, each once.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe) : filter_(filter), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports pairs that are near but still apart; a positive distance is a gap, not
    // an overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the pair in either order, so the probe is told apart by its address and
    // the index is taken from the other side.
    bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    btCollisionWorld::LocalShapeInfo info{-1, probeFirst ? index1 : index0};
    Collider* c = filter_.Accept(other, &info);
    // One collider can give several contact points, so it is added only the first time.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const QueryFilter& filter_;
  const btCollisionObject& probe_;
};

// A capsule between two end centres: its midpoint, and the turn from Bullet's Y axis.
btTransform CapsulePose(Vec3 point1, Vec3 point2) {
  btVector3 axis = ToBt(point2 - point1);
  btQuaternion turn = btQuaternion::getIdentity();
  // When the two ends coincide there is no axis to normalize, and the capsule keeps the identity
  // turn.
  if (axis.length2() > 1e-12f) turn = shortestArcQuat(btVector3(0, 1, 0), axis.normalized());
  return btTransform(turn, ToBt((point1 + point2) * 0.5f));
}

}  // namespace

// With autoSyncTransforms off a query runs only Flush, and SyncTransforms is left to other
// callers.
void PhysicsWorld::Query() {
  if (Physics::autoSyncTransforms) {
    SyncTransforms();
  } else {
    Flush();
  }
}

QueryFilter PhysicsWorld::MakeFilter(int layerMask, QueryTriggerInteraction triggers,
                                   std::span<const SceneObject* const> ignore) const {
  QueryFilter f;
  f.layers = static_cast<uint32_t>(layerMask);
  f.triggers = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  size_t n = 0;
  for (const SceneObject* o : ignore) {
    // Nulls are skipped without using up a slot, which keeps the first slot filled whenever
    // anything is ignored. Objects past kMaxIgnored are left out.
    if (o && n < QueryFilter::kMaxIgnored) f.ignore[n++] = o;
  }
  return f;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers,
                                                std::span<const SceneObject* const> ignore) {
  RayShape ray = MakeRay(origin, direction, maxDistance);
  if (!ray.valid) return std::nullopt;
  QueryFilter filter = MakeFilter(layerMask, triggers, ignore);
  // Posing comes before Query(), so colliders moved by PoseNow are in place when the ray is
  // tested. The radius is 0 because a ray has no thickness.
  PoseWithin(origin, FromBt(ray.to), 0, filter);
  Query();
  RayCollector collector(filter, ray, false);
  world_->rayTest(ray.from, ray.to, collector);
  if (collector.hits.empty()) return std::nullopt;
  return collector.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  RayShape ray = MakeRay(origin, direction, maxDistance);
  if (!ray.valid) return {};
  QueryFilter filter = MakeFilter(layerMask, triggers, {});
  PoseWithin(origin, FromBt(ray.to), 0, filter);
  Query();
  RayCollector collector(filter, ray, true);
  world_->rayTest(ray.from, ray.to, collector);
  return std::move(collector.hits);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, int layerMask,
                                                 QueryTriggerInteraction triggers,
                                                 std::span<const SceneObject* const> ignore) {
  // Raycast normalizes the direction, so the length is passed on its own. Equal start and end give
  // length 0, and so no hit.
  return Raycast(start, end - start, Vec3::Distance(start, end), layerMask, triggers, ignore);
}

std::vector<Collider*> PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose,
                                             const QueryFilter& filter) {
  Query();
  btCollisionObject probe;
  // Bullet takes a non-const pointer here. The probe is never added to the world and borrows the
  // shape for this call only.
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCollector collector(filter, probe);
  world_->contactTest(&probe, collector);
  return std::move(collector.found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  // Written as a negation so that a NaN radius is turned away along with a negative one.
  if (!(radius >= 0)) return {};
  btSphereShape sphere(radius);
  QueryFilter filter = MakeFilter(layerMask, triggers, {});
  PoseWithin(center, center, radius, filter);
  return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) {
  if (!(radius >= 0)) return {};
  // Bullet's capsule height leaves out the round caps, so it is just the distance between the two
  // centres.
  btCapsuleShape capsule(radius, Vec3::Distance(point1, point2));
  QueryFilter filter = MakeFilter(layerMask, triggers, {});
  PoseWithin(point1, point2, radius, filter);
  return Overlap(capsule, CapsulePose(point1, point2), filter);
}

// Moves the shape along the ray without turning it. `reach` is the radius of a sphere round the
// shape's origin that holds it in any direction. Whenever `memo` is given, `key` must be too,
// since it is read without a check.
std::optional<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& pose, float reach,
                                              Vec3 direction, float maxDistance, const QueryFilter& filter,
                                              SweepMemo* memo, const SweepMemo::Key* key) {
  RayShape ray = MakeRay(FromBt(pose.getOrigin()), direction, maxDistance);
  if (!ray.valid) return std::nullopt;
  PoseWithin(FromBt(ray.from), FromBt(ray.to), reach, filter);
  Query();
  // This test follows the posing and the sync, so changes they make come before the log is asked.
  // The stored answer is used only for the same world, the same key and an unchanged box.
  if (memo && memo->world_ == this && memo->key_ == *key &&
      !broadphase_->ChangedSince(memo->since_, ToBt(memo->low_), ToBt(memo->high_), filter.layers, filter.triggers)) {
    memo->since_ = broadphase_->now();  // the answer holds to here: later looks start from here
    ++memo->reused_;
    return memo->hit_;
  }
  SweepCollector collector(filter, ray.length);
  btTransform to = pose;
  to.setOrigin(ray.to);
  world_->convexSweepTest(&shape, pose, to, collector);
  if (memo) {
    // The shape's bounds at both ends hold everything the sweep could have met.
    btVector3 low, high, lowEnd, highEnd;
    shape.getAabb(pose, low, high);
    shape.getAabb(to, lowEnd, highEnd);
    low.setMin(lowEnd);
    high.setMax(highEnd);
    memo->world_ = this;
    memo->key_ = *key;
    // A miss is stored as well, as an empty hit, so a repeated sweep through empty space can also
    // be answered from the memo.
    memo->hit_ = collector.hit;
    memo->since_ = broadphase_->now();
    memo->low_ = FromBt(low);
    memo->high_ = FromBt(high);
  }
  return collector.hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   int layerMask, QueryTriggerInteraction triggers,
                                                   const SceneObject* ignore) {
  if (!(radius >= 0)) return std::nullopt;
  btSphereShape sphere(radius);
  // The single `ignore` pointer is passed as a span of one; if it is null, MakeFilter drops it.
  return Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), radius, direction, maxDistance,
               MakeFilter(layerMask, triggers, {&ignore, 1}));
}

std::optional<RaycastHit> PhysicsWorld::SweepCapsule(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                     float maxDistance, int layerMask,
                                                     QueryTriggerInteraction triggers, const SceneObject* ignore,
                                                     SweepMemo* memo) {
  if (!(radius >= 0)) return std::nullopt;
  float length = Vec3::Distance(point1, point2);
  btCapsuleShape capsule(radius, length);
  QueryFilter filter = MakeFilter(layerMask, triggers, {&ignore, 1});
  // The key stores the filter's whole ignore array, so the two sizes have to change together.
  static_assert(std::tuple_size_v<decltype(SweepMemo::Key::ignore)> == QueryFilter::kMaxIgnored);
  SweepMemo::Key key{true, point1, point2, radius, direction, maxDistance, filter.layers, filter.triggers, filter.ignore};
  // Half the length plus one cap covers the capsule from its midpoint: ends 1.2 apart with radius
  // 0.3 give 0.9.
  return Sweep(capsule, CapsulePose(point1, point2), radius + length * 0.5f, direction, maxDistance, filter, memo,
               &key);
}

}  // namespace engine
