#pragma once

namespace game {

// Adds the mission's scenario test levers: "kill helicopters" and "mission time".
void RegisterGameMissionCommands();

}  // namespace game
