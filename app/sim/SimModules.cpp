#include "SimModules.h"

#include "game/core/GameCoreTypes.h"

void RegisterSimModules() { game::RegisterGameCoreTypes(); }
