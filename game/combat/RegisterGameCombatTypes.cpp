#include "game/combat/RegisterGameCombatTypes.h"

#include "game/combat/DepartureTrigger.h"
#include "game/combat/SecurityBreachHadler.h"

namespace game {

void RegisterGameCombatTypes() {
  DepartureTrigger::StaticType();
  SecurityBreachHadler::StaticType();
}

}  // namespace game
