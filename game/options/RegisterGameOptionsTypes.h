#pragma once

namespace game {

// The settings menu, the captions and the palette swatches.
void RegisterGameOptionsTypes();

}  // namespace game
