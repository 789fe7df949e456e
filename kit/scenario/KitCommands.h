#pragma once

namespace kit {

// The kit's scenario commands, for the simulator and tests only; the windowed game
// links none of them.

// "kill enemies", "kill victims" and the generic "expect count".
void RegisterKitDamageCommands();

// Drive the player: "player aim", "player move" and "damage player".
void RegisterKitPlayerCommands();

// "input hold" and "input release": the player's controls by name, as a device would
// work them, so what they do can be recorded and replayed.
void RegisterKitInputCommands();

// "player fire" and "player weapon".
void RegisterKitWeaponsCommands();

}  // namespace kit
