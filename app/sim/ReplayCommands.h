#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/scenario/ScenarioSetup.h"

// commando-sim record: plays a level from its start with a script driving the player's
// controls, and writes the controls and digests of the level's state to a replay file.
struct RecordRequest {
  std::string script;
  std::string mode;  // a mission mode (Day, Night, ...) or Activity / FreeMode
  int level = 1;
  uint64_t seed = 0;
  double frameSeconds = 0.02;
  std::string out;
};

// Both start the level the same way on a fresh store in a scratch folder; `setup` gives
// the build list, the scene reader and the launch objects. Exit codes: 0 done (the
// replay the same as recorded), 1 a failed expectation or a replay that differs, 2 a
// bad file, script or mode.
int RecordLevel(const RecordRequest& request, engine::ScenarioSetup setup, std::ostream& out, std::ostream& err);
int ReplayLevel(const std::string& file, engine::ScenarioSetup setup, std::ostream& out, std::ostream& err);
