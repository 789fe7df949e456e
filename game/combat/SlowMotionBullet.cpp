/*
 * Flies a bullet to a hit that was already decided and delivers its damage on arrival.
 * setDamageValues stores the shot, OnEnable detaches the bullet and tells the mission, and each
 * physics step steers it at the struck collider. The flight ends in Abandon, when the target is
 * gone or time runs out, or in OnTriggerEnter, which delivers the shot and starts
 * DisableBullrtWaiter. Both ends restore the time scale, call the mission's disable hook, release
 * the frozen soldier and destroy the object. isHitEnemy marks the change from flight to aftermath.
 */
#include "game/combat/SlowMotionBullet.h"

#include "game/combat/CarriedShot.h"
#include "game/combat/MissionHooks.h"
#include "game/combat/NPCAttack.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace game {

ENGINE_DEFINE_COMPONENT(SlowMotionBullet, engine::Behaviour)

void SlowMotionBullet::Reflect(engine::TypeBuilder<SlowMotionBullet>& t) {
  t.Field("rigidBody", &SlowMotionBullet::rigidBody)
      .Field("maxLifetime", &SlowMotionBullet::maxLifetime)
      .Field("lifetime", &SlowMotionBullet::lifetime)
      .Field("maxSpeed", &SlowMotionBullet::maxSpeed)
      .Field("accel", &SlowMotionBullet::accel)
      .Field("speed", &SlowMotionBullet::speed)
      .Field("isHitEnemy", &SlowMotionBullet::isHitEnemy)
      .Field("FPSPlayerComponent", &SlowMotionBullet::FPSPlayerComponent)
      .Field("damageAmt", &SlowMotionBullet::damageAmt)
      .Field("bulletDisableTime", &SlowMotionBullet::bulletDisableTime)
      .Field("directionArg", &SlowMotionBullet::directionArg)
      .Field("camera", &SlowMotionBullet::camera)
      .Field("myTransform", &SlowMotionBullet::myTransform)
      .Field("isHeadshot", &SlowMotionBullet::isHeadshot)
      .Field("onceHeadshotCheck", &SlowMotionBullet::onceHeadshotCheck)
      .Field("hitOnce", &SlowMotionBullet::hitOnce)
      .Field("bulletHitParticle", &SlowMotionBullet::bulletHitParticle)
      .Field("decay", &SlowMotionBullet::decay)
      .Field("hitparticle", &SlowMotionBullet::hitparticle);
}

// A bullet that has struck stays in the scene until its sequence ends, but is passed over here.
SlowMotionBullet* SlowMotionBullet::InFlight(engine::Engine& engine) {
  for (SlowMotionBullet* bullet : engine.FindObjectsOfType<SlowMotionBullet>()) {
    if (!bullet->isHitEnemy) return bullet;
  }
  return nullptr;
}

// Has to run before the first physics step: with no collider in `hit`, that step abandons the
// bullet.
void SlowMotionBullet::setDamageValues(kit::PlayerController* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                                       float damageAmtFun, engine::Vec3 directionArgFun,
                                       engine::SceneObject* cameraFun, engine::SceneObject* myTransformFun,
                                       bool isHeadshotFun) {
  FPSPlayerComponent = FPSPlayerComponentFun;
  hit = hitFun;
  damageAmt = damageAmtFun;
  directionArg = directionArgFun;
  camera = cameraFun;
  myTransform = myTransformFun;
  isHeadshot = isHeadshotFun;
}

void SlowMotionBullet::OnEnable() {
  rigidBody = GetComponent<engine::Rigidbody>();
  // Leaves its parent, so that the parent's later movement does not carry the bullet along.
  transform().SetParent(nullptr, true);
  const auto& enable = MissionHooks::Of(gameObject().engine()).enableSlowMotionBullet;
  if (enable) enable();
}

void SlowMotionBullet::ReleaseFrozenSoldier() {
  kit::EnemyAI* soldier = frozenSoldier_.Get();
  if (!soldier) return;
  const kit::DamageReceiver* receiver = soldier->gameObject().GetComponent<kit::DamageReceiver>();
  // A soldier without a receiver on his own object counts as living and is released.
  if (receiver && receiver->dead) return;
  soldier->SetEnabled(true);
  if (auto* rifle = soldier->gameObject().GetComponent<NPCAttack>()) rifle->SetEnabled(true);
}

void SlowMotionBullet::Abandon() {
  engine::Time::SetTimeScale(1);
  ReleaseFrozenSoldier();
  const auto& disable = MissionHooks::Of(gameObject().engine()).disableSlowMotionBullet;
  if (disable) disable();
  gameObject().engine().Destroy(gameObject());
}

void SlowMotionBullet::OnPhysicsStep() {
  if (isHitEnemy) return;
  engine::Collider* target = hit.collider.Get();
  // The part it flies at is gone: nothing left to carry the shot to.
  if (!target || !target->gameObject().activeInHierarchy()) {
    Abandon();
    return;
  }
  const float step = engine::Time::fixedDeltaTime();
  transform().LookAt(target->transform().position());
  // With the defaults and a step of 0.02, speed grows by 0.4 a step and reaches 30 after 75 steps,
  // or 1.5 seconds.
  speed = std::min(speed + step * accel, maxSpeed);
  // No further than the point struck: a whole step at full speed carried it, and the
  // view half a metre behind it, into the body before the trigger told.
  const float left = engine::Vec3::Distance(transform().position(), hit.point);
  // At speed 30 and a step of 0.02 the bullet would move 0.6; with 0.25 left it moves 0.25.
  engine::Vec3 next = transform().position() + transform().forward() * std::min(speed * step, left);
  if (rigidBody) {
    rigidBody->MovePosition(next);
  } else {
    transform().SetPosition(next);
  }
  // Counts flight time only, since the return at the top skips this after a hit.
  lifetime += step;
  if (lifetime > maxLifetime) Abandon();
}

void SlowMotionBullet::OnTriggerEnter(engine::Collider& other) {
  // hitOnce keeps a second Flesh collider from delivering the damage again.
  if (!other.gameObject().CompareTag("Flesh") || hitOnce) return;
  isHitEnemy = true;
  hitOnce = true;
  const MissionHooks& mission = MissionHooks::Of(gameObject().engine());
  if (isHeadshot && onceHeadshotCheck) {
    onceHeadshotCheck = false;
    if (mission.headshotAnim) mission.headshotAnim();
  }
  // The stored hit is what gets delivered, whichever Flesh collider the bullet touched.
  DeliverCarriedShot(hit, damageAmt, directionArg, camera.Get(), myTransform.Get(), transform().position(),
                     FPSPlayerComponent.Get());
  // Only the visible child is hidden, because the sound and the sequence started below still need
  // this object.
  if (engine::Transform* visible = transform().GetChild(0)) visible->gameObject().SetActive(false);
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  if (bulletHitParticle) {
    hitparticle = &gameObject().engine().Clone(*bulletHitParticle, hit.point, transform().rotation());
  }
  StartSequence(DisableBullrtWaiter());
}

// With bulletDisableTime at 2 the waits are 1, 1 and 0.05 seconds: the particle goes and normal
// speed returns after the first, the mission hook and the soldier follow after the second, and the
// bullet goes last.
engine::Sequence SlowMotionBullet::DisableBullrtWaiter() {
  co_await engine::WaitForSeconds(bulletDisableTime - 1);
  engine::Engine& engine = gameObject().engine();
  if (hitparticle) engine.Destroy(*hitparticle);
  if (decay) engine.Destroy(*decay);
  engine::Time::SetTimeScale(1);
  co_await engine::WaitForSeconds(1);
  // Looked up only now, as the mission may have changed or removed its table during the waits.
  const auto& disable = MissionHooks::Of(engine).disableSlowMotionBullet;
  if (disable) disable();
  // A soldier the shot did not kill fights on with the player's controls back.
  ReleaseFrozenSoldier();
  co_await engine::WaitForSeconds(0.05);
  engine::Log::Info("Bullet Hit Enemy");
  // Destroyed last because this sequence was started on the same object.
  engine.Destroy(gameObject());
}

}  // namespace game
