#pragma once

#include <cstdint>
#include <iosfwd>

#include "platform/scenario/ScenarioSetup.h"

// Plays the game at random: taps a random interactable button of the loaded scenes
// (found generically, whatever screens exist), holds and releases random bound
// controls, moves the mouse, loads random scenes of the build list and lets frames
// pass. After each event it checks what must always hold: time runs at scale 1 again
// soon whenever no panel is open; cash and diamonds stay within 0 and the saturation
// limit; the kill and helicopter counters only grow within a level; at most one
// AdsManager exists; the preference store reads. No event may throw.
struct Monkey {
  engine::ScenarioSetup setup;
  uint64_t seed = 1;
  long long events = 1000;

  // Prints each broken rule with its event, then "N events, N problems"; 0 when none.
  int Run(std::ostream& out) const;
};
