#include "game/combat/GameCombatTypes.h"

#include "game/combat/DepartureTrigger.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/combat/WeaponEffects.h"

namespace game {

void RegisterGameCombatTypes() {
  DepartureTrigger::StaticType();
  NPCAttack::StaticType();
  SecurityBreachHadler::StaticType();
  SlowMotionBullet::StaticType();
  WeaponEffects::StaticType();
}

}  // namespace game
