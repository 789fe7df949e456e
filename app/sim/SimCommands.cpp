/*
 * Calls the register functions of the platform, kit and game layers in turn, so that one call
 * fills the scenario command table; a new group of commands needs its own line here.
 */
#include "SimCommands.h"

#include "game/scenario/AutoplayCommands.h"
#include "game/scenario/CombatCommands.h"
#include "game/scenario/MissionCommands.h"
#include "kit/scenario/KitCommands.h"
#include "platform/scenariocommands/AdsCommands.h"
#include "platform/scenariocommands/PlatformCommands.h"

void RegisterSimCommands() {
  engine::RegisterPlatformScenarioCommands();
  engine::RegisterAdsScenarioCommands();
  kit::RegisterKitDamageCommands();
  kit::RegisterKitPlayerCommands();
  kit::RegisterKitInputCommands();
  kit::RegisterKitWeaponsCommands();
  game::RegisterGameMissionCommands();
  game::RegisterGameCombatCommands();
  game::RegisterGameAutoplayCommands();
}
