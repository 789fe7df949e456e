#pragma once

namespace kit {

// Registers the damage receivers and the lean collider so scene files and scripts can
// name them.
void RegisterKitDamageTypes();

// Adds the scenario test levers "kill enemies", "kill victims" and the generic
// "expect count".
void RegisterKitDamageCommands();

}  // namespace kit
