/*
 * Counts down a prop's hit points and swaps it for its pieces when they run out. Both TakeDamage
 * forms end in the float one, which calls Break at most once while `broken` stays set.
 */
#include "kit/props/BreakableProp.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(BreakableProp, engine::Component)

void BreakableProp::Reflect(engine::TypeBuilder<BreakableProp>& t) {
  t.Field("hitPoints", &BreakableProp::hitPoints)
      .Field("brokenObject", &BreakableProp::brokenObject)
      .Field("breakSound", &BreakableProp::breakSound)
      .Field("broken", &BreakableProp::broken);
  t.Op("TakeDamage", static_cast<void (BreakableProp::*)(float)>(&BreakableProp::TakeDamage));
}

void BreakableProp::TakeDamage(const DamageInfo& hit) { TakeDamage(hit.amount); }

void BreakableProp::TakeDamage(float amount) {
  if (broken || !(amount > 0)) return;
  // From 20 points, two hits of 12 leave 8 and then -4, and the second one breaks it.
  hitPoints -= amount;
  if (hitPoints <= 0) Break();
}

void BreakableProp::Break() {
  broken = true;
  engine::AudioSource::PlayClipAtPoint(breakSound, transform().position());
  if (engine::SceneObject* pieces = brokenObject.Get()) {
    // Pieces kept under the prop are already in place; others are brought to it.
    if (pieces->transform().IsChildOf(transform())) {
      // Detached before the prop is deactivated below; as children, the pieces would be hidden
      // along with it.
      pieces->transform().SetParent(nullptr);
    } else {
      pieces->transform().SetPosition(transform().position());
      pieces->transform().SetRotation(transform().rotation());
    }
    pieces->SetActive(true);
  }
  gameObject().SetActive(false);
}

}  // namespace kit
