/*
 * Runs a soldier frame by frame: OnUpdate offers the frame to FightTargetAI, and if that finds no
 * live soldier to fight, FightPlayer chooses between attacking, hunting, turning to a noise and
 * patrolling. Both fights go through Engage, which turns, closes in and opens bursts. Two caches
 * last between frames: look_ keeps the last answer of the sight ray and route_ the last path, so
 * neither has to be worked out every frame. HearShot and OnDamaged leave notes, such as
 * noiseUntil_ and attackedByPlayer, for a later FightPlayer to read, while Stop and death disable
 * the behaviour.
 */
#include "kit/ai/EnemyAI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/contract/DamageInfo.h"
#include "kit/nav/NavGrid.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kit {
namespace {

using engine::Vec3;

using engine::kRadToDeg;
// Chest height of a soldier fought by another, as a share of his eye height.
constexpr float kChestShare = 0.8f;
// Footsteps are heard from a player moving faster than this, standing.
constexpr float kAudibleSpeed = 0.5f;
// A way is looked for again when its goal has moved this far, or after this long.
constexpr float kRepathDistance = 1.5f;
constexpr double kRepathSeconds = 1.0;
// A corner of the way counts as passed this near.
constexpr float kCornerReach = 0.25f;

// Drops the height, so distances and headings built on it are measured along the ground.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// A share of an interval, 0 to 1, of the soldier's own: spreads soldiers who started
// together over frames.
double OwnPhase(const engine::SceneObject& o) { return static_cast<double>((o.Id().index * 2654435761u) >> 24) / 256.0; }

// Zero degrees looks along +z and 90 along +x, hence x before z in atan2.
float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

// Brings an angle into -180 up to but not including 180: 190 becomes -170 and -190 becomes 170.
// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn first.
float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  return (d < 0 ? d + 360.0f : d) - 180.0f;
}

// The numbers must match the order of the Activity enumerators.
constexpr std::array<std::pair<std::string_view, int>, 6> kActivityNames{{
    {"Idle", 0}, {"Patrol", 1}, {"Alert", 2}, {"Attack", 3}, {"Hunt", 4}, {"Stopped", 5}}};

}  // namespace

ENGINE_DEFINE_COMPONENT(EnemyAI, engine::Behaviour)

void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
  // The names are plain strings, so renaming a member does not rename its field.
  t.Field("patrolPoints", &EnemyAI::patrolPoints)
      .Field("patrolWait", &EnemyAI::patrolWait)
      .Field("walkSpeed", &EnemyAI::walkSpeed)
      .Field("runSpeed", &EnemyAI::runSpeed)
      .Field("turnSpeed", &EnemyAI::turnSpeed)
      .Field("waypointRadius", &EnemyAI::waypointRadius)
      .Field("sightRange", &EnemyAI::sightRange)
      .Field("fieldOfView", &EnemyAI::fieldOfView)
      .Field("sightMask", &EnemyAI::sightMask)
      .Field("eyeHeight", &EnemyAI::eyeHeight)
      .Field("listenRange", &EnemyAI::listenRange)
      .Field("alertTime", &EnemyAI::alertTime)
      .Field("attackRange", &EnemyAI::attackRange)
      .Field("shootRange", &EnemyAI::shootRange)
      .Field("aimAngle", &EnemyAI::aimAngle)
      .Field("reactionTime", &EnemyAI::reactionTime)
      .Field("minBurstInterval", &EnemyAI::minBurstInterval)
      .Field("maxBurstInterval", &EnemyAI::maxBurstInterval)
      .Field("huntPlayer", &EnemyAI::huntPlayer)
      .Field("attackedByPlayer", &EnemyAI::attackedByPlayer)
      .Field("lastVisibleTargetPosition", &EnemyAI::lastVisibleTargetPosition)
      .Field("targetEyeHeight", &EnemyAI::targetEyeHeight)
      .Field("targetAI", &EnemyAI::targetAI)
      .Field("target", &EnemyAI::target)
      .Field("player", &EnemyAI::player)
      .Field("onFire", &EnemyAI::onFire)
      .Field("activity", &EnemyAI::activity)
      .Field("canSeeTarget", &EnemyAI::canSeeTarget)
      .Field("burstsOpened", &EnemyAI::burstsOpened);
  t.Op("HearShot", &EnemyAI::HearShot).Op("Stop", &EnemyAI::Stop);
}

void EnemyAI::OnStart() {
  // A player set beforehand is kept; otherwise the first object found with the tag is taken.
  if (!player) {
    std::vector<engine::SceneObject*> tagged = gameObject().engine().FindObjectsWithTag("Player");
    if (!tagged.empty()) player = tagged.front();
  }
  if (PlayerBody* body = Body()) targetEyeHeight = body->capsuleHeight * 0.25f;
  activity = patrolPoints.empty() ? Activity::Idle : Activity::Patrol;
}

void EnemyAI::FindPlayerParts() const {
  engine::SceneObject* p = player.Get();
  // Nothing is looked up again while the player is the same and both parts live. A player lacking
  // either part is searched on every call.
  if (p == parts_.of && (!p || (parts_.body && parts_.controller))) return;
  parts_.of = p;
  parts_.body = p ? p->GetComponent<PlayerBody>() : nullptr;
  parts_.controller = p ? p->GetComponent<PlayerController>() : nullptr;
}

PlayerBody* EnemyAI::Body() const {
  FindPlayerParts();
  return parts_.body.Get();
}

Vec3 EnemyAI::eyePosition() const { return transform().position() + Vec3::Up() * eyeHeight; }

// Gives the origin without a player, so callers check for one first. Without a body a height of 2
// is assumed, which puts the centre 1 above the player's position.
Vec3 EnemyAI::PlayerCentre() const {
  if (!player) return {};
  PlayerBody* body = Body();
  float height = body ? body->capsuleHeight : 2.0f;
  return player->transform().position() + Vec3::Up() * (height * 0.5f);
}

void EnemyAI::OnUpdate() {
  // The level's paths are laid out on its first frame, when every soldier and wall has
  // started, rather than as a hitch on the first stride of play.
  if (!navReady_ && !patrolPoints.empty()) {
    navReady_ = true;
    NavGrid::For(gameObject().engine());
  }
  float dt = engine::Time::deltaTime();
  // A frame in which no time passes changes nothing, not even what he perceives.
  if (dt <= 0) return;
  if (FightTargetAI(dt)) return;
  FightPlayer(dt);
}

bool EnemyAI::FightTargetAI(float dt) {
  // A stopped or disabled soldier no longer counts as a target, so the frame falls through to the
  // player.
  EnemyAI* other = targetAI.Get();
  if (!other || !other->isActiveAndEnabled()) return false;
  target = &other->gameObject();
  Vec3 chest = other->transform().position() + Vec3::Up() * (other->eyeHeight * kChestShare);
  canSeeTarget = LineOfSight(chest, false);
  // While the line is blocked the old point stands, and he keeps turning to where he last saw the
  // other's chest.
  if (canSeeTarget) lastVisibleTargetPosition = chest;
  activity = Activity::Attack;
  if (!engaged_) {
    engaged_ = true;
    nextBurstTime_ = engine::Time::time() + reactionTime;
  }
  Engage(lastVisibleTargetPosition, canSeeTarget, Vec3::Distance(transform().position(), other->transform().position()),
         dt);
  return true;
}

void EnemyAI::FightPlayer(float dt) {
  engine::SceneObject* p = player.Get();
  FindPlayerParts();
  PlayerController* controller = parts_.controller.Get();
  // With the player dead, inactive or gone he forgets the fight and goes back to his patrol;
  // clearing engaged_ makes the next fight begin with a reaction delay again.
  if (!p || !p->activeInHierarchy() || (controller && controller->dead)) {
    target = nullptr;
    canSeeTarget = engaged_ = false;
    Patrol(dt);
    return;
  }
  PlayerBody* body = Body();
  double now = engine::Time::time();
  // The eyes ride on the lean object, so a player peeking round a corner is seen.
  engine::SceneObject* lean = body && body->leanObject && body->leanObject->activeInHierarchy() ? body->leanObject.Get()
                                                                                                : nullptr;
  Vec3 sightPoint = lean ? lean->transform().position() : PlayerCentre();
  float distance = Vec3::Distance(transform().position(), p->transform().position());

  // Asked every frame, whatever the distance, because SeesNow also tracks when the point enters
  // the cone.
  bool seen = SeesNow(sightPoint);
  bool quietStance = body && (body->crouched || body->prone);
  // Each audible frame renews the alert, so it runs out alertTime after the last footstep heard,
  // not the first.
  if (body && !quietStance && Flat(body->velocity).Length() > kAudibleSpeed && distance <= listenRange) {
    noisePosition_ = p->transform().position();
    noiseUntil_ = now + alertTime;
  }
  bool aware = seen || attackedByPlayer || huntPlayer;
  // Once aware of the player he needs no view cone, just a clear line within attackRange. When
  // SeesNow has already cast for this point, the cached answer usually serves here too.
  canSeeTarget = seen || (aware && distance <= attackRange && LineOfSight(sightPoint, false));
  if (canSeeTarget) lastVisibleTargetPosition = PlayerCentre();

  // Seeing alone is not enough: with the default ranges a player seen at 38 is inside sightRange
  // (40) but beyond attackRange (35), so an idle soldier does not attack yet.
  if (aware && distance <= attackRange) {
    activity = Activity::Attack;
    target = lean ? lean : p;
    // The reaction delay is set once on entering the fight, not each frame, or the first burst
    // would never come due. Leaving attackRange clears engaged_, so coming back costs the delay
    // again.
    if (!engaged_) {
      engaged_ = true;
      nextBurstTime_ = now + reactionTime;
    }
    Engage(lastVisibleTargetPosition, canSeeTarget, distance, dt);
    return;
  }
  engaged_ = false;
  if (huntPlayer) {
    activity = Activity::Hunt;
    target = p;
    // A hunter heads for the player's actual position, seen or not, rather than for the last
    // visible one.
    WalkTo(p->transform().position(), runSpeed, dt, true);
    return;
  }
  target = nullptr;
  // A noise makes him turn on the spot; he does not walk to it.
  if (now < noiseUntil_) {
    activity = Activity::Alert;
    TurnTowards(noisePosition_, dt);
    return;
  }
  Patrol(dt);
}

// With the defaults he runs closer between 30 and 35, and stands and shoots at 30 or less. He
// passes face as false because he already turns to the aim point, even when the route leads round
// a corner another way.
void EnemyAI::Engage(Vec3 aimPoint, bool clearLine, float distance, float dt) {
  TurnTowards(aimPoint, dt);
  if (distance > shootRange) {
    WalkTo(aimPoint, runSpeed, dt, false);
    return;
  }
  double now = engine::Time::time();
  if (clearLine && AngleTo(aimPoint) <= aimAngle && now >= nextBurstTime_) {
    OpenBurst();
    // The upper bound is never allowed below the lower one, so a maxBurstInterval set too small
    // gives a fixed interval.
    nextBurstTime_ = now + engine::Random::Range(minBurstInterval, std::max(minBurstInterval, maxBurstInterval));
  }
}

void EnemyAI::OpenBurst() {
  // Other components notice a burst by comparing this count with their own copy, so it only ever
  // goes up.
  ++burstsOpened;
  onFire.Invoke();
}

void EnemyAI::Patrol(float dt) {
  if (patrolPoints.empty()) {
    activity = Activity::Idle;
    return;
  }
  activity = Activity::Patrol;
  double now = engine::Time::time();
  if (now < waitUntil_) return;
  // The index keeps growing and the remainder wraps it round the list. A point that is gone is
  // skipped at the cost of one frame.
  engine::SceneObject* point = patrolPoints[patrolIndex_ % patrolPoints.size()].Get();
  if (!point) {
    ++patrolIndex_;
    return;
  }
  Vec3 goal = point->transform().position();
  // A point the path cannot quite reach counts as visited when the path ends; otherwise he would
  // stand at its end for good.
  if (Flat(goal - transform().position()).Length() <= waypointRadius || RouteEndsShort(goal)) {
    ++patrolIndex_;
    waitUntil_ = now + patrolWait;
    // Forces a new search for the next point, even one too near the old goal to trigger it by
    // distance.
    route_.valid = false;
    return;
  }
  WalkTo(goal, walkSpeed, dt, true);
}

void EnemyAI::WalkTo(Vec3 goal, float speed, float dt, bool face) {
  Vec3 next = Waypoint(goal);
  if (face) TurnTowards(next, dt);
  MoveTowards(next, speed, dt);
}

Vec3 EnemyAI::Waypoint(Vec3 goal) {
  const NavGrid* grid = NavGrid::For(gameObject().engine());
  if (!grid || grid->empty()) return goal;
  Vec3 at = transform().position();
  double now = engine::Time::time();
  // Searches when there is no route, when it is too old, or when the goal has strayed from the one
  // it was made for.
  if (!route_.valid || now >= route_.until || Flat(goal - route_.goal).Length() > kRepathDistance) {
    route_.points = grid->FindPath(at, goal);
    route_.next = 0;
    route_.goal = goal;
    // Each soldier at his own phase, so a squad that set off together does not search
    // again on the same frame.
    double phase = route_.valid ? 1 : 0.5 + OwnPhase(gameObject()) * 0.5;
    route_.until = now + kRepathSeconds * phase;
    route_.valid = true;
  }
  // Several close corners can be passed in one frame.
  while (route_.next < route_.points.size() && Flat(route_.points[route_.next] - at).Length() <= kCornerReach) {
    ++route_.next;
  }
  // No path at all means standing still until the next search. With every corner passed, the last
  // point stays the goal so that he covers the remaining stretch to it.
  if (route_.points.empty()) return at;
  if (route_.next >= route_.points.size()) return route_.points.back();
  return route_.points[route_.next];
}

bool EnemyAI::RouteEndsShort(Vec3 goal) const {
  return route_.valid && !route_.points.empty() && route_.next >= route_.points.size() &&
         Flat(route_.points.back() - goal).Length() > waypointRadius;
}

void EnemyAI::TurnTowards(Vec3 point, float dt) {
  Vec3 to = Flat(point - transform().position());
  if (to.SqrLength() < 1e-8f) return;
  float current = YawOf(transform().forward());
  float step = std::clamp(WrapDegrees(YawOf(to) - current), -turnSpeed * dt, turnSpeed * dt);
  transform().SetRotation(engine::Quat::AngleAxis(current + step, Vec3::Up()));
}

void EnemyAI::MoveTowards(Vec3 point, float speed, float dt) {
  Vec3 to = Flat(point - transform().position());
  float length = to.Length();
  if (length < 1e-4f) return;
  // The step is capped at the remaining distance, so he lands on the point instead of swinging
  // past it.
  transform().Translate(to * (std::min(speed * dt, length) / length));
}

// Measured on the ground, so a target higher or lower does not keep him from firing.
float EnemyAI::AngleTo(Vec3 point) const {
  return engine::Vec3::Angle(Flat(transform().forward()), Flat(point - transform().position()));
}

bool EnemyAI::InSightCone(Vec3 point) const {
  Vec3 to = point - eyePosition();
  float sq = to.SqrLength();
  if (sq > sightRange * sightRange) return false;
  // Needed for cones wider than a full turn, where the cosine of the half angle would rise again
  // and cut out points behind him.
  if (fieldOfView >= 360) return true;
  // Within half the cone of his forward, by the cosine rather than the angle.
  float cosHalf = std::cos(fieldOfView * 0.5f / kRadToDeg);
  // Scaling the cosine by the distance avoids normalising: a cone of 120 degrees has a half-angle
  // cosine of 0.5, so a point 10 away needs a dot product of at least 5.
  return Vec3::Dot(transform().forward(), to) >= cosHalf * std::sqrt(sq);
}

// Always casts a fresh ray for a point in the cone and leaves look_ alone; SeesNow is the cached
// counterpart.
bool EnemyAI::CanSee(Vec3 point) const { return InSightCone(point) && HasLineTo(point); }

bool EnemyAI::SeesNow(Vec3 point) {
  bool inCone = InSightCone(point);
  bool justInView = inCone && !look_.inCone;
  // Stored before LineOfSight runs, since that rebuilds look_ and carries this flag over.
  look_.inCone = inCone;
  return inCone && LineOfSight(point, justInView);
}

bool EnemyAI::LineOfSight(Vec3 point, bool justInView) {
  // The player walks 0.35 m in an interval; further than that is a new line.
  constexpr float kSamePoint = 0.5f;
  double now = engine::Time::time();
  // The distance is taken from the point last cast at, so slow drift adds up until it forces a new
  // ray.
  if (look_.valid && !justInView && now < look_.next && Vec3::Distance(point, look_.point) <= kSamePoint) {
    return look_.clear;
  }
  // The first interval is cut by a phase of his own, so that soldiers who started
  // looking together do not all look again on the same frame.
  double phase = 1;
  if (!look_.valid) phase = OwnPhase(gameObject());
  look_ = {true, HasLineTo(point), look_.inCone, now + kSightInterval * phase, point};
  return look_.clear;
}

bool EnemyAI::HasLineTo(Vec3 point) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(gameObject().engine());
  // Without a physics world nothing can block the view.
  if (!world) return true;
  Vec3 eye = eyePosition();
  if (Vec3::Distance(eye, point) < 1e-3f) return true;
  // His own body and the one he looks at never block the line.
  const engine::SceneObject* ignored[] = {&gameObject(), player.Get(), targetAI ? &targetAI->gameObject() : nullptr};
  return !world->Linecast(eye, point, sightMask, engine::QueryTriggerInteraction::Ignore, ignored);
}

void EnemyAI::HearShot(Vec3 position) {
  // A disabled soldier, which includes a stopped one, hears nothing.
  if (!isActiveAndEnabled() || Vec3::Distance(position, transform().position()) > listenRange) return;
  noisePosition_ = position;
  noiseUntil_ = engine::Time::time() + alertTime;
}

void EnemyAI::Stop() {
  activity = Activity::Stopped;
  target = nullptr;
  canSeeTarget = engaged_ = false;
  StopAllSequences();
  SetEnabled(false);
}

void EnemyAI::OnDamaged(DamageReceiver&, const DamageInfo& hit) {
  if (hit.isPlayerAttack) {
    // Nothing here clears this again: one hit by the player keeps the soldier aware of him.
    attackedByPlayer = true;
  } else if (hit.attacker) {
    // A hit from anyone else counts as a noise at the attacker's place, so beyond listenRange it
    // goes unnoticed.
    HearShot(hit.attacker->position());
  }
}

void EnemyAI::OnDeath(DamageReceiver&, bool) { Stop(); }

}  // namespace kit

std::span<const std::pair<std::string_view, int>> engine::EnumNames<kit::EnemyAI::Activity>::Get() {
  return kit::kActivityNames;
}
