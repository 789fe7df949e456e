/*
 * Gathers the combat components' type definitions behind one call. RegisterGameCombatTypes calls
 * StaticType() on each component class included above and discards the results, so the calls
 * matter only for what they do inside. No value passes from one call to the next. A class added to
 * this folder needs both its include and its line here to be covered.
 */
#include "game/combat/RegisterGameCombatTypes.h"

#include "game/combat/ArrowController.h"
#include "game/combat/CallRequiredFire.h"
#include "game/combat/CameraSwitching.h"
#include "game/combat/CameraVisibleObjects.h"
#include "game/combat/CountGameFPS.h"
#include "game/combat/DepartureTrigger.h"
#include "game/combat/DestroyCrashedHelicopter.h"
#include "game/combat/DoorOpen.h"
#include "game/combat/EdgeClimbTriggerActivate.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/EnvActivator.h"
#include "game/combat/Environment.h"
#include "game/combat/GrenadeObject.h"
#include "game/combat/HeliControler.h"
#include "game/combat/IkController.h"
#include "game/combat/IkControllerScientist.h"
#include "game/combat/LaserScript.h"
#include "game/combat/LevelEvent.h"
#include "game/combat/LookingTowardsEnemy.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCAttackHeli.h"
#include "game/combat/Name.h"
#include "game/combat/BulletViewPullBack.h"
#include "game/combat/Rotate.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/combat/TestScript.h"
#include "game/combat/TransferData.h"
#include "game/combat/WeaponEffects.h"

namespace game {

void RegisterGameCombatTypes() {
  ArrowController::StaticType();
  CallRequiredFire::StaticType();
  CameraSwitching::StaticType();
  CameraVisibleObjects::StaticType();
  CountGameFPS::StaticType();
  DepartureTrigger::StaticType();
  DestroyCrashedHelicopter::StaticType();
  DoorOpen::StaticType();
  EdgeClimbTriggerActivate::StaticType();
  EnemyHealth::StaticType();
  EnvActivator::StaticType();
  Environment::StaticType();
  GrenadeObject::StaticType();
  HeliControler::StaticType();
  IkController::StaticType();
  IkControllerScientist::StaticType();
  LaserScript::StaticType();
  LevelEvent::StaticType();
  // This class and TestScript have no behaviour, but scenes still carry them, so their types are
  // listed like the others; dropping a line as unused would take that type out of this call.
  LookingTowardsEnemy::StaticType();
  NPCAttack::StaticType();
  NPCAttackHeli::StaticType();
  Name::StaticType();
  BulletViewPullBack::StaticType();
  Rotate::StaticType();
  SecurityBreachHadler::StaticType();
  SlowMotionBullet::StaticType();
  TestScript::StaticType();
  TransferData::StaticType();
  WeaponEffects::StaticType();
}

}  // namespace game
