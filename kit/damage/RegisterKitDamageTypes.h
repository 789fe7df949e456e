#pragma once

namespace kit {

// Registers the damage receivers and the lean collider so scene files and scripts can
// name them.
void RegisterKitDamageTypes();

}  // namespace kit
