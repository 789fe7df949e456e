/*
 * Converts a hit on one body part into a hit on the whole character. TakeDamage finds the owner,
 * plays the head-shot sound if due, and forwards a copy of the hit with the amount scaled and this
 * part's body and force filled in.
 */
#include "kit/damage/HitLocationReceiver.h"

#include "kit/damage/DamageReceiver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(HitLocationReceiver, engine::Component)

void HitLocationReceiver::Reflect(engine::TypeBuilder<HitLocationReceiver>& t) {
  t.Field("damageMultiplier", &HitLocationReceiver::damageMultiplier)
      .Field("isHead", &HitLocationReceiver::isHead)
      .Field("headShotSound", &HitLocationReceiver::headShotSound)
      .Field("receiver", &HitLocationReceiver::receiver)
      .Field("hitForce", &HitLocationReceiver::hitForce);
}

void HitLocationReceiver::OnCreate() {
  if (headShotSound) isHead = true;
}

DamageReceiver* HitLocationReceiver::owner() {
  if (!receiver) receiver = gameObject().GetComponentInParent<DamageReceiver>();
  return receiver.Get();
}

void HitLocationReceiver::TakeDamage(const DamageInfo& hit) {
  DamageReceiver* character = owner();
  if (!character) return;
  // Checked before the damage is forwarded, so the killing head shot is heard but later hits on
  // the dead character are silent.
  if (isHead && headShotSound && !character->dead)
    engine::AudioSource::PlayClipAtPoint(headShotSound, transform().position());
  DamageInfo onCharacter = hit;
  // With a multiplier of 4, a hit of 25 arrives as 100, enough to kill a character at the default
  // hit points.
  onCharacter.amount = hit.amount * damageMultiplier;
  onCharacter.hitBody = GetComponent<engine::Rigidbody>();
  onCharacter.bodyForce = hitForce;
  character->TakeDamage(onCharacter);
}

}  // namespace kit
