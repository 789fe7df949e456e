/*
 * Holds a shot's data until its trigger meets a collider tagged Flesh, then delivers the shot and
 * destroys its own object. Enabling it detaches it from its parent and runs the
 * enableSlowMotionBullet hook; delivery runs disableSlowMotionBullet. In between, OnUpdate keeps
 * it turned to the stored collider, and isHitEnemy ends both the turning and any further delivery.
 */
#include "game/combat/CallRequiredFire.h"

#include "game/combat/CarriedShot.h"
#include "game/combat/MissionHooks.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CallRequiredFire, engine::Behaviour)

void CallRequiredFire::Reflect(engine::TypeBuilder<CallRequiredFire>& t) {
  t.Field("isHitEnemy", &CallRequiredFire::isHitEnemy)
      .Field("FPSPlayerComponent", &CallRequiredFire::FPSPlayerComponent)
      .Field("damageAmt", &CallRequiredFire::damageAmt)
      .Field("directionArg", &CallRequiredFire::directionArg)
      .Field("camera", &CallRequiredFire::camera)
      .Field("myTransform", &CallRequiredFire::myTransform);
}

// Has to be called before flesh is met: until then damageAmt is 0 and the shot would carry no
// damage.
void CallRequiredFire::setDamageValues(kit::PlayerController* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                                       float damageAmtFun, engine::Vec3 directionArgFun,
                                       engine::SceneObject* cameraFun, engine::SceneObject* myTransformFun) {
  FPSPlayerComponent = FPSPlayerComponentFun;
  hit = hitFun;
  damageAmt = damageAmtFun;
  directionArg = directionArgFun;
  camera = cameraFun;
  myTransform = myTransformFun;
}

void CallRequiredFire::OnEnable() {
  transform().SetParent(nullptr, true);
  const auto& enable = MissionHooks::Of(gameObject().engine()).enableSlowMotionBullet;
  if (enable) enable();
}

void CallRequiredFire::OnUpdate() {
  if (isHitEnemy) return;
  if (engine::Collider* target = hit.collider.Get()) transform().LookAt(target->transform().position());
}

void CallRequiredFire::OnTriggerEnter(engine::Collider& other) {
  engine::Time::SetTimeScale(1);
  // Flesh met twice before the end of the frame still takes the shot once.
  if (isHitEnemy || !other.gameObject().CompareTag("Flesh")) return;
  engine::Log::Info("Bullet Hit Enemy");
  isHitEnemy = true;
  // The stored hit decides who is damaged, not the collider just met; this object's position
  // serves if the camera is gone.
  DeliverCarriedShot(hit, damageAmt, directionArg, camera.Get(), myTransform.Get(), transform().position(),
                     FPSPlayerComponent.Get());
  const auto& disable = MissionHooks::Of(gameObject().engine()).disableSlowMotionBullet;
  if (disable) disable();
  // Comes last, as the delivery and the hook lookup above still use this object.
  gameObject().engine().Destroy(gameObject());
}

}  // namespace game
