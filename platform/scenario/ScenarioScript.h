#pragma once

#include <string>
#include <vector>

#include "platform/scenario/ScenarioCommandTable.h"
#include "platform/scenario/ScenarioLine.h"

namespace engine {

// A script whose every line names a known command with a fitting argument count.
struct ScenarioScript {
  struct Step {
    ScenarioLine line;
    ScenarioCommandTable::Match match;
  };

  std::string file;  // as messages name it
  std::vector<Step> steps;
};

}  // namespace engine
