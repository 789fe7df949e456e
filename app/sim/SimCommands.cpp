#include "SimCommands.h"

#include "game/combat/CombatCommands.h"
#include "game/mission/MissionCommands.h"
#include "kit/damage/KitDamageTypes.h"
#include "kit/player/KitPlayerTypes.h"
#include "kit/weapons/KitWeaponsTypes.h"
#include "platform/scenariocommands/PlatformCommands.h"

void RegisterSimCommands() {
  engine::RegisterPlatformScenarioCommands();
  kit::RegisterKitDamageCommands();
  kit::RegisterKitPlayerCommands();
  kit::RegisterKitWeaponsCommands();
  game::RegisterGameMissionCommands();
  game::RegisterGameCombatCommands();
}
