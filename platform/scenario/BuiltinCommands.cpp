/*
 * Joins the themed command groups into one list, moving each command out of the temporary vector
 * its group returns.
 */
#include "platform/scenario/BuiltinCommands.h"

namespace engine {

std::vector<ScenarioCommand> BuiltinCommands() {
  std::vector<ScenarioCommand> all;
  for (auto* group : {&PrefCommands, &StateCommands, &SceneCommands, &TimeCommands, &ObjectCommands, &OutputCommands}) {
    for (ScenarioCommand& c : group()) all.push_back(std::move(c));
  }
  return all;
}

}  // namespace engine
