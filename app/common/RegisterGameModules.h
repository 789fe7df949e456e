#pragma once

// Registers every module the game is built from: its component types, so scene files
// and scripts can name them. The windowed game and the simulator register the same set.
void RegisterGameModules();
