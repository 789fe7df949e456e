#pragma once

namespace kit {

// Registers the player's controller, body and camera controller so scene files and
// scripts can name them.
void RegisterKitPlayerTypes();

// Adds the scenario commands that drive the player: "player aim", "player move" and
// "damage player".
void RegisterKitPlayerCommands();

}  // namespace kit
