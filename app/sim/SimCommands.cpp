#include "SimCommands.h"

#include "platform/scenariocommands/PlatformCommands.h"

void RegisterSimCommands() { engine::RegisterPlatformScenarioCommands(); }
