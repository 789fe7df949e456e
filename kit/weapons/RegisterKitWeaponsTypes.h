#pragma once

namespace kit {

// Registers the weapon inventory, weapons, the grenade thrower and the hit handler so
// scene files and scripts can name them.
void RegisterKitWeaponsTypes();

}  // namespace kit
