/*
 * Compares the weapon's shot count with the one seen in the previous late update and emits a
 * single burst when it has grown, however many shots fell in between.
 */
#include "kit/weapons/MuzzleFlash.h"

#include "kit/weapons/Weapon.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(MuzzleFlash, engine::Behaviour)

void MuzzleFlash::Reflect(engine::TypeBuilder<MuzzleFlash>& t) {
  t.Field("weapon", &MuzzleFlash::weapon).Field("burst", &MuzzleFlash::burst);
}

void MuzzleFlash::OnLateUpdate() {
  if (!weapon) weapon = gameObject().GetComponentInParent<Weapon>();
  Weapon* w = weapon.Get();
  if (!w) return;
  // The count when first seen is history, not a shot.
  if (seenShots_ >= 0 && w->shotsFired > seenShots_ && !w->melee) {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Emit(burst);
  }
  // Stored for melee weapons too, so the count seen stays current whatever the weapon is.
  seenShots_ = w->shotsFired;
}

}  // namespace kit
