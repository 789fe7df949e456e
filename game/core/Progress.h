#pragma once

#include "game/core/GameConstantsLocal.h"

namespace game {

// The saved-progress rules that several screens apply the same way (the keys themselves
// are read and written through PlayerPrefs, as everywhere).
class Progress {
 public:
  // On a level clear: the mode's progress K becomes K + 1 only when the level just
  // cleared is K + 1, so replays unlock nothing. Reads SelectedMode and LevelNo; true
  // when K was raised.
  static bool RaiseLevelProgress();

  // "CutshotScene" for the next mission start: 0 (play the opening cutscene) only for
  // the Day levels that have one, 1 otherwise.
  static int CutsceneFlagFor(GameConstantsLocal::Mode mode, int level);
  // Writes the flag for SelectedMode and LevelNo.
  static void WriteCutsceneFlag();
};

}  // namespace game
