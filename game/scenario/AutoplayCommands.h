#pragma once

namespace game {

// Adds "autoplay MODE LEVEL [won|lost]": the autoplay bot plays the level and the
// script reads its line of results (and checks the outcome when one is named).
void RegisterGameAutoplayCommands();

}  // namespace game
