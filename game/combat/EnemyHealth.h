#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace kit {
class DamageReceiver;
class ExplosiveProp;
}  // namespace kit

namespace game {

// A health bar floating over an enemy or a gunship, turned to the camera: shown from
// the first hit until death.
class EnemyHealth : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyHealth)
 public:
  engine::Ref<engine::SceneObject> enemyHealthObject;
  engine::Ref<engine::Image> enemyHealthBar;
  float enemyMaxHitPoints = 0;
  engine::Ref<kit::DamageReceiver> CD;
  bool isHelicopter = false;
  engine::Ref<kit::ExplosiveProp> nPCAttackHeli;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
