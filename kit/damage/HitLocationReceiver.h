#pragma once

#include "kit/contract/Damageable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kit {

class DamageReceiver;

// One part of a character's body (head, body, a limb): hits on its collider reach the
// character's damage receiver, multiplied by how much this part matters, with this
// part's body as the one the killing hit pushes.
class HitLocationReceiver : public engine::Component, public Damageable {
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

  void TakeDamage(const DamageInfo& hit) override;

  DamageReceiver* owner();

 protected:
  void OnCreate() override;
};

}  // namespace kit
