#include "game/combat/RegisterGameCombatTypes.h"

#include "game/combat/ArrowController.h"
#include "game/combat/DepartureTrigger.h"
#include "game/combat/DestroyCrashedHelicopter.h"
#include "game/combat/DoorOpen.h"
#include "game/combat/EdgeClimbTriggerActivate.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/EnvActivator.h"
#include "game/combat/GrenadeObject.h"
#include "game/combat/HeliControler.h"
#include "game/combat/LevelEvent.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCAttackHeli.h"
#include "game/combat/Rotate.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/combat/WeaponEffects.h"

namespace game {

void RegisterGameCombatTypes() {
  ArrowController::StaticType();
  DepartureTrigger::StaticType();
  DestroyCrashedHelicopter::StaticType();
  DoorOpen::StaticType();
  EdgeClimbTriggerActivate::StaticType();
  EnemyHealth::StaticType();
  EnvActivator::StaticType();
  GrenadeObject::StaticType();
  HeliControler::StaticType();
  LevelEvent::StaticType();
  NPCAttack::StaticType();
  NPCAttackHeli::StaticType();
  Rotate::StaticType();
  SecurityBreachHadler::StaticType();
  SlowMotionBullet::StaticType();
  WeaponEffects::StaticType();
}

}  // namespace game
