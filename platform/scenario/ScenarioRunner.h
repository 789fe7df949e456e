#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/scenario/ScenarioCommand.h"
#include "platform/scenario/ScenarioResult.h"
#include "platform/scenario/ScenarioScript.h"
#include "platform/scenario/ScenarioSetup.h"

namespace engine {

// Plays scenario scripts against the game. A script is checked whole before it runs,
// so a bad line costs no simulation time.
class ScenarioRunner {
 public:
  // Adds a command to the language. `name` is one or two words ("aim", "player fire");
  // `arguments` is its usage as the language guide shows it ("Type.field VALUE
  // [TOLERANCE]", a "QUOTED" name for a text-only argument). The handler reads its
  // arguments through ScenarioArgs, counts expectations through ScenarioContext::Expect
  // and throws ScenarioError for a script error. Game modules call this at start-up.
  static void AddCommand(std::string name, std::string arguments, ScenarioHandler run);

  // Throws ScenarioError "FILE:LINE: problem" (or "FILE: problem" when unreadable).
  static ScenarioScript Load(const std::filesystem::path& file);
  static ScenarioScript Compile(std::string_view text, std::string fileName);

  // Failed expectations and printed lines go to `out`, then "N passed, N failed";
  // a script or load error goes to `err` and ends the run.
  static ScenarioResult Run(const ScenarioScript& script, const ScenarioSetup& setup, std::ostream& out,
                            std::ostream& err);
};

}  // namespace engine
