#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace kit {
class PlayerController;
}

namespace game {

// A trigger volume that plays the bullet camera's start and end without the flight:
// it turns to the body part the player hit and, on the first flesh it meets, hands it
// the shot and brings the game back.
class CallRequiredFire : public engine::Behaviour {
  ENGINE_COMPONENT(CallRequiredFire)
 public:
  bool isHitEnemy = false;
  engine::Ref<kit::PlayerController> FPSPlayerComponent;
  engine::RaycastHit hit;
  float damageAmt = 0;
  engine::Vec3 directionArg;
  engine::Ref<engine::SceneObject> camera;
  engine::Ref<engine::SceneObject> myTransform;

  void setDamageValues(kit::PlayerController* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                       float damageAmtFun, engine::Vec3 directionArgFun, engine::SceneObject* cameraFun,
                       engine::SceneObject* myTransformFun);

  void OnEnable() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
