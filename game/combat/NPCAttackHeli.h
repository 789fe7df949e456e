#pragma once

#include "game/combat/EnemyRifle.h"

namespace game {

class HeliControler;

// A gunship's gun: the rifle of the soldiers, told where to aim by its helicopter, which
// opens its bursts. A destroyed helicopter no longer hurts the player on his own layer
// nor shows its flash.
class NPCAttackHeli : public EnemyRifle {
  ENGINE_COMPONENT(NPCAttackHeli)
 public:
  engine::Ref<HeliControler> AIComponent;
  engine::Ref<HeliControler> heliControler;

  void OnStart() override;

 protected:
  bool EngagingValidTarget() const override;
  engine::Vec3 Sighting() const override;
  float EyeHeight() const override;
  float TargetEyeHeight() const override;
  int RayMask() const override;
  bool PlayerLayerHurts() const override;
  bool FlashAllowed() const override;
};

}  // namespace game
