/*
 * Flies a helicopter in two alternating parts. OnPhysicsStep eases the headings towards the
 * current waypoint, moves the waypoint holder to the player and decides about firing; OnUpdate
 * moves and turns the helicopter by those headings and advances the waypoint. OnCreate must come
 * first, since it finds the player and the rigidbody and detaches the holder. The two static
 * methods work on the explosive prop instead, and reach the flight only through isDestroyed, which
 * idles both parts.
 */
#include "game/combat/HeliControler.h"

#include "game/combat/NPCAttackHeli.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

using engine::Vec3;

// Clamping t stops a long step or a large damping from overshooting b.
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace

ENGINE_DEFINE_COMPONENT(HeliControler, engine::Behaviour)

void HeliControler::Reflect(engine::TypeBuilder<HeliControler>& t) {
  t.Field("playerObj", &HeliControler::playerObj)
      .Field("playerTransform", &HeliControler::playerTransform)
      .Field("FPSWalker", &HeliControler::FPSWalker)
      .Field("lastVisibleTargetPosition", &HeliControler::lastVisibleTargetPosition)
      .Field("targetEyeHeight", &HeliControler::targetEyeHeight)
      .Field("target", &HeliControler::target)
      .Field("searchMask", &HeliControler::searchMask)
      .Field("attackHeli", &HeliControler::attackHeli)
      .Field("eyeHeight", &HeliControler::eyeHeight)
      .Field("startFireRadiousMax", &HeliControler::startFireRadiousMax)
      .Field("startFireRadiousMin", &HeliControler::startFireRadiousMin)
      .Field("topRotor", &HeliControler::topRotor)
      .Field("backRotor", &HeliControler::backRotor)
      .Field("rotationSpeed", &HeliControler::rotationSpeed)
      .Field("isDestroyed", &HeliControler::isDestroyed)
      .Field("startFire", &HeliControler::startFire)
      .Field("dirTowardsTarget", &HeliControler::dirTowardsTarget)
      .Field("notMoving", &HeliControler::notMoving)
      .Field("waypointsHoder", &HeliControler::waypointsHoder)
      .Field("waypoints", &HeliControler::waypoints)
      .Field("waypointRadius", &HeliControler::waypointRadius)
      .Field("damping", &HeliControler::damping)
      .Field("loop", &HeliControler::loop)
      .Field("speed", &HeliControler::speed)
      .Field("faceHeading", &HeliControler::faceHeading)
      .Field("currentHeading", &HeliControler::currentHeading)
      .Field("targetwaypoint", &HeliControler::targetwaypoint)
      .Field("useRigidbody", &HeliControler::useRigidbody);
}

void HeliControler::OnCreate() {
  // Detached with its world placement kept, so the helicopter's own motion no longer drags it
  // along. From here on OnDestroy has to remove it.
  if (waypointsHoder) waypointsHoder->transform().SetParent(nullptr, true);
  attackHeli = GetComponent<NPCAttackHeli>();
  if (auto* player = gameObject().engine().FindObjectOfType<kit::PlayerController>()) {
    playerObj = &player->gameObject();
    playerTransform = playerObj;
    target = playerObj;
    FPSWalker = player->GetComponent<kit::PlayerBody>();
  }
  // A quarter of the capsule height: a capsule of 2 gives 0.5 above the target's position.
  if (FPSWalker) targetEyeHeight = FPSWalker->capsuleHeight * 0.25f;
  if (target) lastVisibleTargetPosition = target->transform().position() + target->transform().up() * targetEyeHeight;
  searchMask = engine::LayerMask::Of({0, 10, 11, 13, 20});
  // Gives the first frames a direction to fly in until a physics step starts to bend it.
  currentHeading = transform().forward();
  if (waypoints.empty()) {
    engine::Log::Info("No waypoints on " + gameObject().name);
    SetEnabled(false);
  }
  targetwaypoint = 0;
  rigidmember = GetComponent<engine::Rigidbody>();
  // Overrides whatever value was set before: the presence of a rigidbody alone chooses how
  // OnUpdate moves.
  useRigidbody = static_cast<bool>(rigidmember);
  if (notMoving && backRotor) {
    if (auto* sound = backRotor->GetComponent<engine::AudioSource>()) sound->Pause();
  }
}

// A missing target counts as idle too, which is why OnPhysicsStep can use target without a check
// of its own.
bool HeliControler::Idle() const { return isDestroyed || !target || notMoving; }

void HeliControler::OnUpdate() {
  if (Idle()) return;
  if (topRotor) topRotor->transform().Rotate({0, rotationSpeed, 0});
  if (backRotor) backRotor->transform().Rotate({rotationSpeed, 0, 0});
  if (useRigidbody && rigidmember) {
    // currentHeading is an eased offset, not a unit vector, so its length scales the velocity:
    // length 4 at speed 1.5 gives 6.
    rigidmember->SetVelocity(currentHeading * speed);
  } else {
    transform().Translate(currentHeading * (engine::Time::deltaTime() * speed));
  }
  // A heading near zero would have LookAt face the helicopter's own position, which gives no
  // direction.
  if (faceHeading && currentHeadingRotation.SqrLength() > 1e-8f) {
    transform().LookAt(transform().position() + currentHeadingRotation);
  }
  if (waypoints.empty()) return;
  // The modulo keeps the index inside the list, whatever targetwaypoint holds.
  engine::SceneObject* point = waypoints[static_cast<size_t>(targetwaypoint) % waypoints.size()].Get();
  if (point && Vec3::Distance(transform().position(), point->transform().position()) <= waypointRadius) {
    // With three waypoints, reaching index 2 makes it 3 and wraps to 0. Without loop the component
    // also switches off, which ends the flight after one pass.
    if (++targetwaypoint >= static_cast<int>(waypoints.size())) {
      targetwaypoint = 0;
      if (!loop) SetEnabled(false);
    }
  }
}

void HeliControler::OnPhysicsStep() {
  if (Idle() || waypoints.empty()) return;
  const float step = engine::Time::fixedDeltaTime();
  engine::SceneObject* point = waypoints[static_cast<size_t>(targetwaypoint) % waypoints.size()].Get();
  const Vec3 here = transform().position();
  if (point) {
    targetHeading = point->transform().position() - here;
    // At the default damping of 0.1 and a step of 0.02 s this closes 0.2% of the gap per step. The
    // rotation heading below uses twice that, so the nose turns ahead of the flight path.
    currentHeading = Lerp(currentHeading, targetHeading, damping * step);
    targetHeadingRotation = targetHeading;
    currentHeadingRotation = Lerp(currentHeadingRotation, targetHeadingRotation, damping * step * 2);
  }
  const Vec3 player = target->transform().position();
  // Comes after the headings, so waypoints hanging on the holder affect them from the next step
  // on. Skipped when the holder is already in place.
  if (waypointsHoder && waypointsHoder->transform().position() != player) waypointsHoder->transform().SetPosition(player);
  const Vec3 toTarget = (player - here).Normalized();
  // A dot product of 0.5 is 60 degrees, so the player may be up to that far off the nose.
  dirTowardsTarget = Vec3::Dot(toTarget, transform().forward()) >= 0.5f;
  // The holder was just put on the player, so both forms measure the distance to him.
  const float d = waypointsHoder ? Vec3::Distance(here, waypointsHoder->transform().position())
                                 : Vec3::Distance(here, player);
  // Both bounds are exclusive: with 20 and 60, a distance of 20 holds fire and 40 allows it. Left
  // at 0, they never do.
  if (startFireRadiousMin < d && d < startFireRadiousMax) {
    startFire = dirTowardsTarget;
    if (startFire) {
      // Refreshed only while firing is allowed, so at other times it keeps the last such position.
      lastVisibleTargetPosition = player + target->transform().up() * targetEyeHeight;
      // Called on every step that qualifies; the rifle's own spacing decides which calls become
      // shots.
      if (attackHeli) attackHeli->Fire();
    }
  } else {
    startFire = false;
  }
}

void HeliControler::OnDestroy() {
  // The holder has no parent since OnCreate, so it would otherwise stay behind in the scene.
  if (waypointsHoder) gameObject().engine().Destroy(*waypointsHoder);
}

bool HeliControler::OnBodyExploding(kit::ExplosiveProp& body) {
  // False tells the caller that this prop is not a helicopter and nothing was done.
  if (!body.isHelicopter) return false;
  body.SetMeshVisible(true);
  if (auto* heli = body.gameObject().GetComponentInParent<HeliControler>()) {
    // Makes Idle true, which stops steering, rotor spin and firing at once.
    heli->isDestroyed = true;
    if (auto* sound = heli->GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
  }
  return true;
}

engine::Sequence HeliControler::Wreck(kit::ExplosiveProp& body) {
  if (!body.isHelicopter) co_return;
  // Counted before the wait, so the kill stands even if the prop is gone when the sequence
  // resumes.
  ++GameConstantsLocal::helicopterDestroyedCount;
  // The parameter is a plain reference and could dangle across the wait; the Ref can be tested
  // afterwards.
  engine::Ref<kit::ExplosiveProp> prop = &body;
  co_await engine::WaitForSeconds(0.15);
  if (!prop) co_return;
  if (prop->heliParticals) prop->heliParticals->SetActive(true);
  prop->SetMeshVisible(false);
  engine::Transform& t = prop->transform();
  // Hides the first two children along with the mesh; a missing child is skipped.
  for (size_t i = 0; i < 2; ++i) {
    if (engine::Transform* child = t.GetChild(i)) child->gameObject().SetActive(false);
  }
  if (engine::SceneObject* wreck = prop->destroyedHelicopter.Get()) {
    wreck->SetActive(true);
    // Detached with its world placement kept, so the wreck stays where the body was and does not
    // depend on it any longer.
    wreck->transform().SetParent(nullptr, true);
  }
}

}  // namespace game
