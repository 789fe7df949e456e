#pragma once

namespace kit {

// Registers the player's controller, body and camera controller so scene files and
// scripts can name them.
void RegisterKitPlayerTypes();

}  // namespace kit
