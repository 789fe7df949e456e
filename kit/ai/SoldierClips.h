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
// or run by its pace, `aim` while its mind is on a fight; a kick as each burst
// opens and a flinch when hit, after which the looping clip picks up again. One
// `alwaysReady` keeps the fight clip throughout (a held weapon placed for that pose
// that does not follow the hand). At death the ragdoll carries the model and the
// clips stop.
//
// While he lives, his hit colliders (the ragdoll's kinematic bodies) are put on the
// drawn limbs of the clip he plays before any shot, look or blast could reach them, so
// a shot at the head drawn is a shot at the head, headless or not.
class SoldierClips : public engine::Behaviour, public DamageListener {
  ENGINE_COMPONENT(SoldierClips)
 public:
  // Metres a second: faster than walkFrom walks, faster than runFrom runs.
  float walkFrom = 0.3f;
  float runFrom = 2.5f;
  float hitTime = 0.35f;
  bool alwaysReady = false;
  // The hit colliders follow the clips.
  bool hitboxesFollow = true;
  // The weapon in the hands, put away at death (it is placed for the living pose).
  engine::Ref<engine::SceneObject> heldWeapon;

  // State: the looping clip chosen last.
  std::string current;

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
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
  bool oneShot_ = false;  // a kick or a flinch plays over the looping clip
  bool restart_ = true;   // the looping clip is to start again once nothing plays over it
};

}  // namespace kit
