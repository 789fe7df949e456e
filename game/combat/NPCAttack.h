#pragma once

#include "game/combat/EnemyRifle.h"

namespace kit {
class EnemyAI;
}

namespace game {

// An enemy soldier's rifle: the kit's enemy AI opens each burst (through the kit's
// hooks), and this fires it, aiming where the AI last saw its target.
class NPCAttack : public EnemyRifle {
  ENGINE_COMPONENT(NPCAttack)
 public:
  engine::Ref<kit::EnemyAI> AIComponent;

  void OnEnable() override;

 protected:
  bool EngagingValidTarget() const override;
  engine::Vec3 Sighting() const override;
  float EyeHeight() const override;
  float TargetEyeHeight() const override;
  engine::SceneObject* TargetUpObject() const override;
  int RayMask() const override;
  bool FightsSoldier() const override;
};

}  // namespace game
