#pragma once

#include <string>

namespace engine {

// How a run ended: its expectations counted, or stopped by a script or load error.
struct ScenarioResult {
  int passed = 0;
  int failed = 0;
  std::string error;  // "FILE:LINE: problem"; empty when the script ran to its end

  // 0 when every expectation held, 1 when one failed, 2 on an error.
  int ExitCode() const { return !error.empty() ? 2 : failed > 0 ? 1 : 0; }
};

}  // namespace engine
