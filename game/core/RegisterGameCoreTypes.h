#pragma once

namespace game {

// Registers the run-state and saved-progress component types so scene files and
// scripts can name them.
void RegisterGameCoreTypes();

}  // namespace game
