#pragma once

#include <string>
#include <vector>

namespace engine {

// A word ("pref", "12", "GamePlay.fpsPlayer") or a text written in double quotes, whose
// escapes are already undone.
struct ScenarioToken {
  std::string text;
  bool quoted = false;
};

// One command of a script: its tokens and where it stands.
struct ScenarioLine {
  int number = 0;
  std::string source;  // the line as written, comment and outer blanks removed
  std::vector<ScenarioToken> tokens;
};

}  // namespace engine
