#pragma once

namespace game {

void RegisterGameCombatTypes();

}  // namespace game
