#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace kit {
class ExplosiveProp;
}

namespace game {

// A thrown grenade's fuse, and its alarm: every bounce sets the enemies within 20 m
// hunting the player, one after another.
class GrenadeObject : public engine::Behaviour {
  ENGINE_COMPONENT(GrenadeObject)
 public:
  float fuseTimeAmt = 3;
  float startTime = 0;
  engine::Ref<kit::ExplosiveProp> ExplosiveObjectComponent;

  engine::Sequence CheckNearestEnemyAndActivate();

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
