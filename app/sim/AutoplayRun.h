#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "game/core/GameConstantsLocal.h"
#include "platform/scenario/ScenarioSetup.h"

// commando-sim autoplay: the bot plays one level, every level of a mode, every level
// of every mode, or the second flow's activity levels, each on a fresh game (the same seed plays the same game), and prints
// a line per level and each mode's wins, the slowest level and the speed against real
// time.
struct AutoplayRun {
  engine::ScenarioSetup setup;
  bool mainFlow = true;    // the missions of `mode`, or of every mode
  bool secondFlow = false;  // the activity levels
  std::optional<game::GameConstantsLocal::Mode> mode;  // every mode when empty
  int level = 0;                                      // every level when 0
  std::vector<uint64_t> seeds{1};
  // The gun taken into every level (gun index), else the garage's choice.
  std::optional<int> gun;
  // The bot's frames: the physics step, so each frame carries one.
  double frameSeconds = 0.02;

  // 0 when every level played was won, 1 otherwise.
  int Run(std::ostream& out) const;
};
