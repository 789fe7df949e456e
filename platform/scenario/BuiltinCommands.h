#pragma once

#include <vector>

#include "platform/scenario/ScenarioCommand.h"

// The game-independent commands of the scenario language, by theme. The language
// guide (docs/scenario-language.md) describes each.
namespace engine {

std::vector<ScenarioCommand> BuiltinCommands();

std::vector<ScenarioCommand> PrefCommands();
std::vector<ScenarioCommand> StateCommands();
std::vector<ScenarioCommand> SceneCommands();
std::vector<ScenarioCommand> TimeCommands();
std::vector<ScenarioCommand> ObjectCommands();
std::vector<ScenarioCommand> OutputCommands();

}  // namespace engine
