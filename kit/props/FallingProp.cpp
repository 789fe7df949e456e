/*
 * Releases a held body to physics on the first hit and plays a sound where the prop stands. The
 * amount is ignored, so even a hit of zero drops it.
 */
#include "kit/props/FallingProp.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(FallingProp, engine::Component)

void FallingProp::Reflect(engine::TypeBuilder<FallingProp>& t) {
  t.Field("body", &FallingProp::body).Field("fallSound", &FallingProp::fallSound).Field("fallen", &FallingProp::fallen);
  t.Op("TakeDamage", static_cast<void (FallingProp::*)(float)>(&FallingProp::TakeDamage));
}

void FallingProp::TakeDamage(const DamageInfo& hit) { TakeDamage(hit.amount); }

void FallingProp::TakeDamage(float /*amount*/) {
  if (fallen) return;
  if (!body) body = GetComponent<engine::Rigidbody>();
  // Returns before `fallen` is set, so a prop without a body can still fall on a later hit once it
  // has one.
  if (!body) return;
  fallen = true;
  // A kinematic body does not respond to gravity, so this has to change along with useGravity.
  body->isKinematic = false;
  body->useGravity = true;
  body->WakeUp();
  engine::AudioSource::PlayClipAtPoint(fallSound, transform().position());
}

}  // namespace kit
