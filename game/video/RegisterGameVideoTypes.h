#pragma once

namespace game {

// Registers the rewarded-video broker's component type.
void RegisterGameVideoTypes();

}  // namespace game
