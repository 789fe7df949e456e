#pragma once

namespace game {

// Registers the mission's component types so scene files and scripts can name them.
void RegisterGameMissionTypes();

}  // namespace game
