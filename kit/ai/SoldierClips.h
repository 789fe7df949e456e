#pragma once

#include <string>

#include "kit/damage/DamageListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class ModelRenderer;
}

namespace kit {

class EnemyAI;

// Picks the clip a character's model plays from what it is doing: idle standing, walk
// or run by its pace, aim while its mind is on a fight; a kick as each burst opens and
// a flinch when hit. One `alwaysReady` keeps the aim pose throughout (a held weapon
// placed for that pose that does not follow the hand). At death the ragdoll carries
// the model and the clips stop.
class SoldierClips : public engine::Behaviour, public DamageListener {
  ENGINE_COMPONENT(SoldierClips)
 public:
  // Metres a second: faster than walkFrom walks, faster than runFrom runs.
  float walkFrom = 0.3f;
  float runFrom = 2.5f;
  float hitTime = 0.35f;
  bool alwaysReady = false;
  // The weapon in the hands, put away at death (it is placed for the living pose).
  engine::Ref<engine::SceneObject> heldWeapon;

  // State: the looping clip chosen last.
  std::string current;

  void OnStart() override;
  void OnUpdate() override;
  void OnDamaged(DamageReceiver& receiver, const DamageInfo& hit) override;
  void OnDeath(DamageReceiver& receiver, bool counted) override;

  // The looping clip at a pace, fighting or not.
  std::string ClipFor(float speed, bool fighting) const;

 private:
  engine::ModelRenderer* model_ = nullptr;
  EnemyAI* mind_ = nullptr;
  engine::Vec3 last_;
  int bursts_ = 0;
  bool dead_ = false;
};

}  // namespace kit
