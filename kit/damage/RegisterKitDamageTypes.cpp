/*
 * Asks each damage component for its static type, which is what makes it known by name.
 */
#include "kit/damage/RegisterKitDamageTypes.h"

#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/damage/LeanCollider.h"

namespace kit {

void RegisterKitDamageTypes() {
  DamageReceiver::StaticType();
  HitLocationReceiver::StaticType();
  LeanCollider::StaticType();
}

}  // namespace kit
