#include "game/combat/GameCombatTypes.h"

#include "game/combat/DepartureTrigger.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/combat/WeaponEffects.h"

namespace game {

void RegisterGameCombatTypes() {
  DepartureTrigger::StaticType();
  NPCAttack::StaticType();
  SecurityBreachHadler::StaticType();
  WeaponEffects::StaticType();
}

}  // namespace game
