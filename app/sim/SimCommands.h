#pragma once

// Adds every module's script commands to the scenario language; call before a script
// is read, since reading checks each line against the command table.
void RegisterSimCommands();
