#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class Transform;
}

namespace kit {

class DamageReceiver;

// One part of a character's body (head, body, a limb): hits on its collider reach the
// character's damage receiver, multiplied by how much this part matters.
class HitLocationReceiver : public engine::Component {
  ENGINE_COMPONENT(HitLocationReceiver)
 public:
  float damageMultiplier = 1;
  // A head: heard with its head-shot sound. A part given a head-shot sound counts as a
  // head even when the flag was left unset.
  bool isHead = false;
  engine::AudioClipPtr headShotSound;
  // The owning character's receiver; found on the parents when empty.
  engine::Ref<DamageReceiver> receiver;
  // Push given to this part's ragdoll body by the hit that kills.
  float hitForce = 20;

  void TakeDamage(float amount, engine::Vec3 attackDirection, engine::Vec3 attackerPosition,
                  engine::Transform* attacker, bool isPlayerAttack, bool isExplosion);

  DamageReceiver* owner();

 protected:
  void OnCreate() override;
};

}  // namespace kit
