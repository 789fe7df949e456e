#pragma once

#include <string_view>

// The numbers a briefing or objective names: "Kill 2 tower guards and 16 militants"
// asks for 18 enemies, "take down 1 Chopper" for one helicopter, "after killing 5 to 7
// persons" for 5 to 7 enemies. A text that names no count leaves the range empty.
struct BriefingCounts {
  int enemiesMin = 0;
  int enemiesMax = 0;
  bool namesEnemies = false;
  int helicopters = 0;
  bool namesHelicopters = false;

  static BriefingCounts Read(std::string_view text);
};
