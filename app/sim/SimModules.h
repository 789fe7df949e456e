#pragma once

// Registers every game module the simulator plays: its component types, so scene files
// and scripts can name them, and its scenario commands.
void RegisterSimModules();
