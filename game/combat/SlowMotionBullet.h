#pragma once

#include "platform/core/Behaviour.h"
#include "kit/ai/EnemyAI.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Rigidbody;
}

namespace kit {
class EnemyAI;
class PlayerController;
}  // namespace kit

namespace game {

// The bullet camera's bullet: launched from the player's camera with the game at a tenth
// of its speed, it homes onto the body part the player hit, carries the shot's damage
// there, shows the impact, and after a pause brings the game back to normal. One that
// runs out of time, or whose target is gone, brings the game back at once.
class SlowMotionBullet : public engine::Behaviour {
  ENGINE_COMPONENT(SlowMotionBullet)
 public:
  engine::Ref<engine::Rigidbody> rigidBody;
  float maxLifetime = 5;
  float lifetime = 0;
  float maxSpeed = 30;
  float accel = 20;
  float speed = 0;
  bool isHitEnemy = false;
  engine::Ref<kit::PlayerController> FPSPlayerComponent;
  engine::RaycastHit hit;
  float damageAmt = 0;
  float bulletDisableTime = 2;
  engine::Vec3 directionArg;
  engine::Ref<engine::SceneObject> camera;
  engine::Ref<engine::SceneObject> myTransform;
  bool isHeadshot = false;
  bool onceHeadshotCheck = true;
  bool hitOnce = false;
  engine::Ref<engine::SceneObject> bulletHitParticle;
  engine::Ref<engine::SceneObject> decay;
  engine::Ref<engine::SceneObject> hitparticle;

  void setDamageValues(kit::PlayerController* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                       float damageAmtFun, engine::Vec3 directionArgFun, engine::SceneObject* cameraFun,
                       engine::SceneObject* myTransformFun, bool isHeadshotFun);
  engine::Sequence DisableBullrtWaiter();

  // The soldier the bullet camera froze: he fights on if the bullet never arrives, or
  // arrives and does not kill him.
  void SetFrozenSoldier(kit::EnemyAI* soldier) { frozenSoldier_ = soldier; }
  // The bullet of the bullet camera now running on this engine, if any.
  static SlowMotionBullet* InFlight(engine::Engine& engine);

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Normal speed, the interface, far view and damage gate back, and the bullet gone.
  void Abandon();
  // The soldier the bullet camera stopped, back to fighting unless he is dead.
  void ReleaseFrozenSoldier();

  engine::Ref<kit::EnemyAI> frozenSoldier_;
};

}  // namespace game
