/*
 * Registers the weapon components by calling StaticType on each, after the player types they refer
 * to; a new component of this folder needs its own line here.
 */
#include "kit/weapons/RegisterKitWeaponsTypes.h"

#include "kit/player/RegisterKitPlayerTypes.h"
#include "kit/weapons/FragGrenadeThrower.h"
#include "kit/weapons/MuzzleFlash.h"
#include "kit/weapons/PlayerWeaponHitHandler.h"
#include "kit/weapons/ShellEjector.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"

namespace kit {

void RegisterKitWeaponsTypes() {
  RegisterKitPlayerTypes();
  WeaponInventory::StaticType();
  Weapon::StaticType();
  FragGrenadeThrower::StaticType();
  MuzzleFlash::StaticType();
  ShellEjector::StaticType();
  PlayerWeaponHitHandler::StaticType();
}

}  // namespace kit
