#include "kit/ai/EnemyAI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/contract/DamageInfo.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace kit {
namespace {

using engine::Vec3;

constexpr float kRadToDeg = 57.2957795f;
// Chest height of a soldier fought by another, as a share of his eye height.
constexpr float kChestShare = 0.8f;
// Footsteps are heard from a player moving faster than this, standing.
constexpr float kAudibleSpeed = 0.5f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  return (d < 0 ? d + 360.0f : d) - 180.0f;
}

constexpr std::array<std::pair<std::string_view, int>, 6> kActivityNames{{
    {"Idle", 0}, {"Patrol", 1}, {"Alert", 2}, {"Attack", 3}, {"Hunt", 4}, {"Stopped", 5}}};

}  // namespace

ENGINE_DEFINE_COMPONENT(EnemyAI, engine::Behaviour)

void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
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
  if (!player) {
    std::vector<engine::SceneObject*> tagged = gameObject().engine().FindObjectsWithTag("Player");
    if (!tagged.empty()) player = tagged.front();
  }
  if (PlayerBody* body = Body()) targetEyeHeight = body->capsuleHeight * 0.25f;
  activity = patrolPoints.empty() ? Activity::Idle : Activity::Patrol;
}

PlayerBody* EnemyAI::Body() const { return player ? player->GetComponent<PlayerBody>() : nullptr; }

Vec3 EnemyAI::eyePosition() const { return transform().position() + Vec3::Up() * eyeHeight; }

Vec3 EnemyAI::PlayerCentre() const {
  if (!player) return {};
  PlayerBody* body = Body();
  float height = body ? body->capsuleHeight : 2.0f;
  return player->transform().position() + Vec3::Up() * (height * 0.5f);
}

void EnemyAI::OnUpdate() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  if (FightTargetAI(dt)) return;
  FightPlayer(dt);
}

bool EnemyAI::FightTargetAI(float dt) {
  EnemyAI* other = targetAI.Get();
  if (!other || !other->isActiveAndEnabled()) return false;
  target = &other->gameObject();
  Vec3 chest = other->transform().position() + Vec3::Up() * (other->eyeHeight * kChestShare);
  canSeeTarget = HasLineTo(chest);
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
  auto* controller = p ? p->GetComponent<PlayerController>() : nullptr;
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

  bool seen = CanSee(sightPoint);
  bool quietStance = body && (body->crouched || body->prone);
  if (body && !quietStance && Flat(body->velocity).Length() > kAudibleSpeed && distance <= listenRange) {
    noisePosition_ = p->transform().position();
    noiseUntil_ = now + alertTime;
  }
  bool aware = seen || attackedByPlayer || huntPlayer;
  canSeeTarget = seen || (aware && distance <= attackRange && HasLineTo(sightPoint));
  if (canSeeTarget) lastVisibleTargetPosition = PlayerCentre();

  if (aware && distance <= attackRange) {
    activity = Activity::Attack;
    target = lean ? lean : p;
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
    TurnTowards(p->transform().position(), dt);
    MoveTowards(p->transform().position(), runSpeed, dt);
    return;
  }
  target = nullptr;
  if (now < noiseUntil_) {
    activity = Activity::Alert;
    TurnTowards(noisePosition_, dt);
    return;
  }
  Patrol(dt);
}

void EnemyAI::Engage(Vec3 aimPoint, bool clearLine, float distance, float dt) {
  TurnTowards(aimPoint, dt);
  if (distance > shootRange) {
    MoveTowards(aimPoint, runSpeed, dt);
    return;
  }
  double now = engine::Time::time();
  if (clearLine && AngleTo(aimPoint) <= aimAngle && now >= nextBurstTime_) {
    OpenBurst();
    nextBurstTime_ = now + engine::Random::Range(minBurstInterval, std::max(minBurstInterval, maxBurstInterval));
  }
}

void EnemyAI::OpenBurst() {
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
  engine::SceneObject* point = patrolPoints[patrolIndex_ % patrolPoints.size()].Get();
  if (!point) {
    ++patrolIndex_;
    return;
  }
  Vec3 goal = point->transform().position();
  if (Flat(goal - transform().position()).Length() <= waypointRadius) {
    ++patrolIndex_;
    waitUntil_ = now + patrolWait;
    return;
  }
  TurnTowards(goal, dt);
  MoveTowards(goal, walkSpeed, dt);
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
  transform().Translate(to * (std::min(speed * dt, length) / length));
}

float EnemyAI::AngleTo(Vec3 point) const {
  return engine::Vec3::Angle(Flat(transform().forward()), Flat(point - transform().position()));
}

bool EnemyAI::CanSee(Vec3 point) const {
  Vec3 eye = eyePosition();
  Vec3 to = point - eye;
  if (to.Length() > sightRange) return false;
  if (Vec3::Angle(transform().forward(), to) > fieldOfView * 0.5f) return false;
  return HasLineTo(point);
}

bool EnemyAI::Looked(const engine::Transform& hit) const {
  if (player && hit.IsChildOf(player->transform())) return true;
  return targetAI && hit.IsChildOf(targetAI->transform());
}

bool EnemyAI::HasLineTo(Vec3 point) const {
  if (!engine::PhysicsWorld::Of(gameObject().engine())) return true;
  Vec3 eye = eyePosition();
  Vec3 to = point - eye;
  float length = to.Length();
  if (length < 1e-3f) return true;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(eye, to / length, length, sightMask, engine::QueryTriggerInteraction::Ignore)) {
    const engine::Collider* c = hit.collider.Get();
    if (!c) continue;
    if (c->transform().IsChildOf(transform()) || Looked(c->transform())) continue;
    return false;
  }
  return true;
}

void EnemyAI::HearShot(Vec3 position) {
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
    attackedByPlayer = true;
  } else if (hit.attacker) {
    HearShot(hit.attacker->position());
  }
}

void EnemyAI::OnDeath(DamageReceiver&, bool) { Stop(); }

}  // namespace kit

std::span<const std::pair<std::string_view, int>> engine::EnumNames<kit::EnemyAI::Activity>::Get() {
  return kit::kActivityNames;
}
