/*
 * Calls StaticType on twelve combat components in one place and discards the results, since the
 * calls themselves are what counts.
 */
#include "game/combat/GameCombatTypes.h"

#include "game/combat/DepartureTrigger.h"
#include "game/combat/DestroyCrashedHelicopter.h"
#include "game/combat/DoorOpen.h"
#include "game/combat/EdgeClimbTriggerActivate.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/GrenadeObject.h"
#include "game/combat/HeliControler.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCAttackHeli.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/combat/WeaponEffects.h"

namespace game {

// EnemyRifle is absent because it is abstract and declares no component type of its own; the
// soldier's and the gunner's rifles built on it are listed instead.
void RegisterGameCombatTypes() {
  DepartureTrigger::StaticType();
  DestroyCrashedHelicopter::StaticType();
  DoorOpen::StaticType();
  EdgeClimbTriggerActivate::StaticType();
  EnemyHealth::StaticType();
  GrenadeObject::StaticType();
  HeliControler::StaticType();
  NPCAttack::StaticType();
  NPCAttackHeli::StaticType();
  SecurityBreachHadler::StaticType();
  SlowMotionBullet::StaticType();
  WeaponEffects::StaticType();
}

}  // namespace game
