#pragma once

namespace game {

// Registers the front-end screens so scene files and scripts can name them.
void RegisterGameFrontendTypes();

}  // namespace game
