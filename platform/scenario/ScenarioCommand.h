#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScenarioArgs;
class ScenarioContext;

using ScenarioHandler = std::function<void(ScenarioContext&, const ScenarioArgs&)>;

// One entry of the command table. `arguments` is the usage as the language guide
// writes it ("KEY VALUE [TOLERANCE]"): it names the arguments in messages and fixes
// their count; a name in double quotes ("TEXT") takes only a quoted text.
struct ScenarioCommand {
  struct Argument {
    std::string name;
    bool optional = false;
    bool textOnly = false;
  };

  std::string name;
  std::string arguments;
  std::vector<Argument> parameters;
  ScenarioHandler run;

  static ScenarioCommand Make(std::string name, std::string arguments, ScenarioHandler run);
  size_t MinArgs() const;
  size_t MaxArgs() const { return parameters.size(); }
  std::string Usage() const { return arguments.empty() ? name : name + " " + arguments; }
};

}  // namespace engine
