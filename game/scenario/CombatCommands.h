#pragma once

namespace game {

// Adds the scenario commands for scripting fights: "enemies fire", "expect hits",
// "player enter", "player leave" and the aim targets enemy, victim and helicopter of
// "player aim".
void RegisterGameCombatCommands();

}  // namespace game
