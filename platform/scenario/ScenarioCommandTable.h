#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/ScenarioCommand.h"
#include "platform/scenario/ScenarioLine.h"

namespace engine {

// Every command a script may use, by name of one or two words ("seed", "pref set").
// Built-in commands are added on first use; game modules add theirs through
// ScenarioRunner::AddCommand before a script is loaded.
class ScenarioCommandTable {
 public:
  static ScenarioCommandTable& Instance();

  // Throws std::logic_error when the name is taken or the usage is malformed.
  void Add(ScenarioCommand command);
  const ScenarioCommand* Find(std::string_view name) const;
  std::vector<const ScenarioCommand*> All() const;

  struct Match {
    const ScenarioCommand* command = nullptr;
    size_t firstArgument = 0;  // index of the first token after the command's name
  };
  // The command a line names (the longer name wins) with its argument count and kinds
  // checked. Throws ScenarioError.
  Match Resolve(const ScenarioLine& line) const;

 private:
  ScenarioCommandTable();
  std::map<std::string, ScenarioCommand, std::less<>> commands_;
};

}  // namespace engine
