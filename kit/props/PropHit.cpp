/*
 * Hands one hit to the prop components on the struck object itself, without searching its parents.
 * An object that is both falling and breakable gets the hit twice, once for each component.
 */
#include "kit/props/PropHit.h"

#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingProp.h"
#include "kit/props/Landmine.h"

namespace kit {

void PropHit::Deliver(engine::SceneObject& object, const DamageInfo& hit) {
  if (auto* falling = object.GetComponent<FallingProp>()) falling->TakeDamage(hit);
  if (auto* breakable = object.GetComponent<BreakableProp>()) {
    breakable->TakeDamage(hit);
  } else if (auto* explosive = object.GetComponent<ExplosiveProp>()) {
    explosive->TakeDamage(hit);
  } else if (auto* mine = object.GetComponent<Landmine>()) {
    mine->TakeDamage(hit);
  }
}

}  // namespace kit
