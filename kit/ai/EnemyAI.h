#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/core/PhysicsLayers.h"
#include "kit/damage/DamageListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"

namespace kit {

class PlayerBody;
class PlayerController;

// An enemy soldier's mind. It stands or walks its patrol until it perceives the player:
// by sight (within `sightRange` and the `fieldOfView`, with a clear line through the
// `sightMask` from its eyes), by hearing (his footsteps within `listenRange`, or a loud
// shot it is told of by HearShot), or because he attacked it. Then it turns to him,
// closes in while he is beyond `shootRange` (inside `attackRange`), and while it has a
// clear line opens bursts: the rifle on the soldier is wired to onFire in the scene.
// Given a target AI it fights that soldier instead.
class EnemyAI : public engine::Behaviour, public DamageListener {
  ENGINE_COMPONENT(EnemyAI)
 public:
  enum class Activity { Idle, Patrol, Alert, Attack, Hunt, Stopped };

  // Idle and patrol.
  std::vector<engine::Ref<engine::SceneObject>> patrolPoints;
  float patrolWait = 2;  // seconds at each point
  float walkSpeed = 1.5f;
  float runSpeed = 3.5f;
  float turnSpeed = 240;  // degrees a second
  float waypointRadius = 0.4f;

  // Perception.
  float sightRange = 40;
  float fieldOfView = 120;  // the whole cone, degrees
  int sightMask = engine::LayerMask::Of({layers::kProps, layers::kPlayer, layers::kCharacters, layers::kPlayerSecond});
  float eyeHeight = 1.6f;
  float listenRange = 12;
  // Seconds a noise keeps it looking that way.
  float alertTime = 5;

  // Engagement.
  float attackRange = 35;
  float shootRange = 30;
  // Fires only once turned to within this angle of its target, degrees.
  float aimAngle = 10;
  float reactionTime = 0.4f;
  float minBurstInterval = 1;
  float maxBurstInterval = 2;
  bool huntPlayer = false;
  bool attackedByPlayer = false;
  engine::Vec3 lastVisibleTargetPosition;
  // Aim above the player's centre while he stands: a quarter of his height, from his
  // body at start.
  float targetEyeHeight = 0.5f;
  engine::Ref<EnemyAI> targetAI;
  engine::Ref<engine::SceneObject> target;
  // The active object tagged "Player" when empty.
  engine::Ref<engine::SceneObject> player;

  // Called as each burst opens: the scene wires the soldier's rifle here.
  engine::SceneEvent onFire;

  // State.
  Activity activity = Activity::Idle;
  bool canSeeTarget = false;
  int burstsOpened = 0;

  void OnStart() override;
  void OnUpdate() override;

  // A loud shot at `position`: heard within listenRange.
  void HearShot(engine::Vec3 position);
  // Stops at once and for good: no more turning, moving or firing (its behaviour is
  // disabled). The death of its character stops it too.
  void Stop();
  // Within sight range and field of view, with a clear line from the eyes.
  bool CanSee(engine::Vec3 point) const;
  // Within sight range and field of view, line or no line: the test before any ray.
  bool InSightCone(engine::Vec3 point) const;
  // A clear line from the eyes, at any range and in any direction.
  bool HasLineTo(engine::Vec3 point) const;
  // Seconds between two of its own looks along a line; the last answer stands between.
  static constexpr double kSightInterval = 0.1;
  engine::Vec3 eyePosition() const;
  // Where the player's body is aimed at: the middle of his capsule.
  engine::Vec3 PlayerCentre() const;

  void OnDamaged(DamageReceiver& receiver, const DamageInfo& hit) override;
  void OnDeath(DamageReceiver& receiver, bool counted) override;

 private:
  bool FightTargetAI(float dt);
  void FightPlayer(float dt);
  void Patrol(float dt);
  void Engage(engine::Vec3 aimPoint, bool clearLine, float distance, float dt);
  void OpenBurst();
  void TurnTowards(engine::Vec3 point, float dt);
  void MoveTowards(engine::Vec3 point, float speed, float dt);
  // Walks towards the goal along the level's navigation grid (straight without one),
  // facing the way it walks when `face`.
  void WalkTo(engine::Vec3 goal, float speed, float dt, bool face);
  // The next point of its way to the goal: the goal itself, a corner on the way, or
  // where it stands when no way leads on.
  engine::Vec3 Waypoint(engine::Vec3 goal);
  // The way it was on leads no nearer the goal than where it ended.
  bool RouteEndsShort(engine::Vec3 goal) const;
  float AngleTo(engine::Vec3 point) const;
  // HasLineTo as the AI itself asks it each frame: cast again only when the last look
  // is kSightInterval old (each soldier at his own phase, so their rays spread over
  // frames), when the point has moved off, or when it has just come into view.
  bool LineOfSight(engine::Vec3 point, bool justInView);
  bool SeesNow(engine::Vec3 point);
  PlayerBody* Body() const;
  // The player's parts, looked up again only when the player changes or a part is gone.
  void FindPlayerParts() const;

  size_t patrolIndex_ = 0;
  double waitUntil_ = 0;
  double nextBurstTime_ = 0;
  bool engaged_ = false;
  bool navReady_ = false;
  engine::Vec3 noisePosition_;
  double noiseUntil_ = -1;
  mutable struct {
    const engine::SceneObject* of = nullptr;
    engine::Ref<PlayerBody> body;
    engine::Ref<PlayerController> controller;
  } parts_;
  struct Route {
    std::vector<engine::Vec3> points;
    size_t next = 0;
    engine::Vec3 goal;
    double until = -1;
    bool valid = false;
  } route_;
  struct SightLook {
    bool valid = false;
    bool clear = false;
    bool inCone = false;  // as at the last frame's look
    double next = 0;
    engine::Vec3 point;
  } look_;
};

}  // namespace kit

template <>
struct engine::EnumNames<kit::EnemyAI::Activity> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
