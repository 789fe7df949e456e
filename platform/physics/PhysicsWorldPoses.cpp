/*
 * Keeps the list of waiting pose requests and settles each just before something could meet its
 * colliders. A request enters through RequestPose and leaves through CancelPoseRequest, or when
 * PoseWhere finds its reach near a query or a mover. NoteMover fills the mover list that
 * PoseNearMovers reads, so movers have to be noted first. While a request waits, heldBy and held_
 * link it to its kinematic bodies, and both sides of that link are changed together.
 */
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseOnDemand.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// For p (3,4,0) and a segment from (0,0,0) to (10,0,0), t is 30/100 = 0.3 and the result 16. When
// a equals b, t stays 0 and this is the plain distance to a point, as OverlapSphere needs.
float SqrDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float length2 = ab.SqrLength();
  float t = length2 > 0 ? std::clamp(Vec3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).SqrLength();
}

// Bullet's bounds are a hair wider than the shape; this covers a contact's margin too.
constexpr float kMoverMargin = 0.1f;

}  // namespace

// The world's list holds a raw pointer to this object, which has to be gone before the object is.
PoseOnDemand::~PoseOnDemand() { CancelPoseRequest(); }

void PoseOnDemand::RequestPose(PhysicsWorld& world, std::span<Rigidbody* const> hold) {
  // A repeated request to the same world changes nothing, so a different `hold` passed then is not
  // looked at.
  if (world_ == &world) return;
  CancelPoseRequest();
  world.AddPoseRequest(*this, hold);
}

void PoseOnDemand::CancelPoseRequest() {
  if (world_) world_->RemovePoseRequest(*this);
}

void PhysicsWorld::AddPoseRequest(PoseOnDemand& who, std::span<Rigidbody* const> hold) {
  who.world_ = this;
  who.slot_ = poseRequests_.size();
  poseRequests_.push_back(&who);
  for (Rigidbody* rb : hold) {
    BodyEntry* b = rb ? rb->entry_ : nullptr;
    // A body already held stays with its first holder, since heldBy has room for one.
    if (!b || b->world != this || b->heldBy || !b->kinematic) continue;
    b->heldBy = &who;
    who.held_.push_back(b);
  }
}

void PhysicsWorld::RemovePoseRequest(PoseOnDemand& who) {
  size_t slot = who.slot_;
  // The last request fills the gap, so removal takes no shifting, but the list's order is not
  // kept.
  if (slot + 1 != poseRequests_.size()) {
    poseRequests_[slot] = poseRequests_.back();
    poseRequests_[slot]->slot_ = slot;
  }
  poseRequests_.pop_back();
  who.world_ = nullptr;
  for (BodyEntry* b : who.held_) b->heldBy = nullptr;
  who.held_.clear();
}

void PhysicsWorld::ReleaseHold(BodyEntry& b) {
  if (!b.heldBy) return;
  std::erase(b.heldBy->held_, &b);
  b.heldBy = nullptr;
}

template <class Near>
void PhysicsWorld::PoseWhere(Near near) {
  for (size_t i = 0; i < poseRequests_.size();) {
    PoseOnDemand& who = *poseRequests_[i];
    if (!near(who.PoseReach())) {
      ++i;
      continue;
    }
    RemovePoseRequest(who);  // the last request takes its slot
    // The request is already out of the list here, so a query made during PoseNow does not pose
    // this object again.
    who.PoseNow();
  }
}

void PhysicsWorld::PoseWithin(Vec3 a, Vec3 b, float radius, const QueryFilter& filter) {
  PoseWhere([&](const PoseOnDemand::Reach& reach) {
    float within = reach.radius + radius;
    return (reach.layers & filter.layers) != 0 && !(reach.owner && filter.Ignores(*reach.owner)) &&
           SqrDistanceToSegment(reach.centre, a, b) <= within * within;
  });
}

void PhysicsWorld::PoseNearMovers() {
  if (movers_.empty()) return;
  PoseWhere([&](const PoseOnDemand::Reach& reach) {
    return std::any_of(movers_.begin(), movers_.end(), [&](const Mover& m) {
      float within = reach.radius + m.radius;
      return (m.collidesWith & reach.layers) != 0 && (m.centre - reach.centre).SqrLength() <= within * within;
    });
  });
}

void PhysicsWorld::NoteMover(const btCollisionObject& object, Vec3 velocity, uint32_t collidesWith, double dt) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  Vec3 low = FromBt(proxy->m_aabbMin), high = FromBt(proxy->m_aabbMax);
  // At speed 20 and a dt of 0.02 the travel is 0.4. Bounds of 2 by 2 by 1 have a half diagonal of
  // 1.5, so the mover's radius becomes 1.5 + 0.4 + 0.1 = 2.
  float travel = velocity.Length() * static_cast<float>(dt);
  movers_.push_back({(low + high) * 0.5f, (high - low).Length() * 0.5f + travel + kMoverMargin, collidesWith});
}

void PhysicsWorld::SyncTransform(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (b && b->world == this && !b->pending && b->body) PollBody(*b);
}

}  // namespace engine
