#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/EngineSubsystem.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SweepMemo.h"

class btCollisionObject;
class btTransform;
class btCollisionDispatcher;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class BroadphaseLog;
class Collider;
class Engine;
class Joint;
class Rigidbody;
class SceneObject;
struct BodyEntry;
struct ColliderEntry;
class PairFilter;
struct JointEntry;
struct QueryFilter;
class PoseOnDemand;

// One engine's Bullet world. The program (or a test) keeps one beside its engine:
//   engine::Engine engine;  engine::PhysicsWorld physics(engine);
// It joins the engine's loop for as long as it lives and takes in the colliders and
// bodies that are already enabled; later ones join it as they are enabled.
//
// Each fixed step it reads the transforms of colliders and bodies (so moving an object by
// hand is seen), steps Bullet once by exactly that step, writes the bodies' poses back,
// and tells behaviours of the contacts that began and the triggers that were left.
// Queries see the poses as of the last step, plus whatever was enabled since; call
// SyncTransforms (or set Physics::autoSyncTransforms) to have them see hand-moved
// transforms at once.
class PhysicsWorld final : public EngineSubsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of an engine, or nullptr.
  static PhysicsWorld* Of(const Engine& engine);
  // The running engine's world; throws std::logic_error when there is none.
  static PhysicsWorld& Current();

  Engine& engine() const { return engine_; }
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);
  // The layer collision matrix; every pair of layers collides until told otherwise.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  void PhysicsStep(double fixedDeltaSeconds) override;
  // Reads every collider's and body's transform now rather than at the next step.
  void SyncTransforms();
  // Reads one body's transform now: a body put in place for a query about to run.
  void SyncTransform(Rigidbody& body);

  // Ray and shape queries. A layer mask filters one way: a collider is seen when its
  // object's layer is in the mask. Rays longer than kMaxQueryDistance are cut there.
  static constexpr float kMaxQueryDistance = 10000;
  // The nearest hit. Colliders on the `ignore` objects (up to four) and below them are
  // passed through, skipped before any narrow test: a soldier's look at the player
  // past his own body.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxQueryDistance,
                                    int layerMask = LayerMask::kAll,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                    std::span<const SceneObject* const> ignore = {});
  // Every collider on the ray, in the order Bullet reports them (not by distance).
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kMaxQueryDistance,
                                     int layerMask = LayerMask::kAll,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, int layerMask = LayerMask::kAll,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                     std::span<const SceneObject* const> ignore = {});
  // Colliders touching or inside the sphere (or capsule), each once.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask = LayerMask::kAll,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider a moving sphere (or capsule between two end centres) meets.
  // Colliders it already overlaps at the start may be missed. Colliders on `ignore` and
  // below it are passed through (a character sweeping its own capsule).
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                       const SceneObject* ignore = nullptr);
  // With a memo, the same sweep asked again answers from it while nothing it could
  // meet has been added, moved or taken away.
  std::optional<RaycastHit> SweepCapsule(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                         float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                         const SceneObject* ignore = nullptr, SweepMemo* memo = nullptr);

  // The Bullet world itself, for measurements and tools.
  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

  // What the world holds and how much of it Bullet works on each step. A body at rest
  // sleeps after a while (kinematic ones too, until moved) and costs next to nothing.
  // Not much shorter: a body let go at rest on a joint needs about this long to swing
  // past the default thresholds, and would sleep where it hangs.
  static constexpr float kSecondsToSleep = 0.3f;
  // Asleep this much longer, a body is parked: Bullet holds it as scenery, so a fallen
  // body costs nothing per step. A touch from a waking body, a push, a move or a change
  // of its settings wakes it and every body jointed to it.
  static constexpr float kSecondsToPark = 0.5f;
  struct Census {
    int bodies = 0;
    int simulated = 0;        // of those, moved by the simulation
    int awake = 0;            // bodies Bullet steps now
    int simulatedAwake = 0;
    int joints = 0;
    int jointsActing = 0;
    int parked = 0;           // simulated bodies held as scenery
    int colliders = 0;        // enabled colliders the world follows
  };
  Census Count() const;

  // Called by colliders and bodies as they are enabled and disabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Rebuilds the collider's Bullet state before the next step or query.
  void Refresh(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Rebuilds the body's Bullet state before the next step or query (kinematic switched).
  void Refresh(Rigidbody& body);
  // A push or a new velocity is coming: the body is simulated and awake.
  void Wake(BodyEntry& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  // Builds what was enabled or changed since the last look; cheap when nothing was.
  void Flush() {
    if (!pendingColliders_.empty() || !pendingBodies_.empty() || jointsDirty_) FlushPending();
  }

 private:
  void FlushPending();
  void MarkPending(ColliderEntry& entry);
  void MarkPending(BodyEntry& entry);
  void Attach(ColliderEntry& entry);
  void Detach(ColliderEntry& entry);
  void AttachStandalone(ColliderEntry& entry);
  void RebuildBody(BodyEntry& entry);
  void ApplySettings(BodyEntry& entry);
  void PollCollider(ColliderEntry& entry);
  void PollStandalonePose(ColliderEntry& entry);
  void PollBody(BodyEntry& entry);
  void WriteBack(BodyEntry& entry);
  void UpdateBodyAabb(btRigidBody& body);
  void RemoveFromList(ColliderEntry& entry);
  void RemoveFromList(BodyEntry& entry);
  void AddToBullet(BodyEntry& entry);
  void RemoveFromBullet(BodyEntry& entry);
  void SyncJoints();
  void BuildJoint(JointEntry& entry, BodyEntry& a, BodyEntry* b);
  // Takes the joints on the body out of Bullet; with forget, their constraints go too.
  void ReleaseJoints(const BodyEntry& entry, bool forget);
  // Bodies asleep within the object's bounds notice it (a trigger switched on round them).
  void WakeBodiesIn(const btCollisionObject& object);
  void Park(BodyEntry& body);
  void Unpark(BodyEntry& body);
  void ParkTheStill(double dt);
  void UnparkTheTouched();
  void Query();  // the syncing every query starts with
  friend class PoseOnDemand;
  void AddPoseRequest(PoseOnDemand& who, std::span<Rigidbody* const> hold);
  void RemovePoseRequest(PoseOnDemand& who);
  void ReleaseHold(BodyEntry& b);  // a held body leaving the world
  // Poses each request whose reach `near` says yes to, once.
  template <class Near>
  void PoseWhere(Near near);
  // Poses what a query could reach: within `radius` of the segment a-b, as it filters.
  void PoseWithin(Vec3 a, Vec3 b, float radius, const QueryFilter& filter);
  // Poses what the bodies moving in the last step could meet in the next.
  void PoseNearMovers();
  void NoteMover(const btCollisionObject& object, Vec3 velocity, uint32_t collidesWith, double dt);
  QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction triggers,
                         std::span<const SceneObject* const> ignore) const;
  // reach: how far the swept shape stands out from its centre's path.
  std::optional<RaycastHit> Sweep(const btConvexShape& shape, const btTransform& pose, float reach, Vec3 direction,
                                  float maxDistance, const QueryFilter& filter, SweepMemo* memo = nullptr,
                                  const SweepMemo::Key* key = nullptr);
  std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter);

  Engine& engine_;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, LayerMask::kLayerCount> layerMatrix_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<BroadphaseLog> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;
  std::unique_ptr<PairFilter> pairFilter_;  // kept here so no Bullet header leaves the piece
  ContactTracker contacts_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<JointEntry>> joints_;
  bool jointsDirty_ = false;
  bool stepping_ = false;  // syncing for the step, which updates awake bodies' bounds itself
  std::vector<ColliderEntry*> pendingColliders_;
  std::vector<BodyEntry*> pendingBodies_;
  std::vector<PoseOnDemand*> poseRequests_;
  // What moved in the last step, as spheres round it and its next step's travel.
  struct Mover {
    Vec3 centre;
    float radius;
    uint32_t collidesWith;
  };
  std::vector<Mover> movers_;
};

}  // namespace engine
