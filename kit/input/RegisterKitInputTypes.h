#pragma once

namespace kit {

// Registers the player's input component so scene files and scripts can name it.
void RegisterKitInputTypes();

}  // namespace kit
