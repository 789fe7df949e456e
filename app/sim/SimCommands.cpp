#include "SimCommands.h"

#include "kit/damage/KitDamageTypes.h"
#include "platform/scenariocommands/PlatformCommands.h"

void RegisterSimCommands() {
  engine::RegisterPlatformScenarioCommands();
  kit::RegisterKitDamageCommands();
}
