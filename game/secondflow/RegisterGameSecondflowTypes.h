#pragma once

namespace game {

// Registers the character-select flow's components with the engine's type registry.
void RegisterGameSecondflowTypes();

}  // namespace game
