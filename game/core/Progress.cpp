/*
 * Advances saved level progress and sets the flag for the opening cutscene. RaiseLevelProgress and
 * WriteCutsceneFlag take the mode and level from GameConstantsLocal, so those must still describe
 * the mission in question when they are called.
 */
#include "game/core/Progress.h"

#include "game/core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

bool Progress::RaiseLevelProgress() {
  auto key = prefkeys::ProgressKey(GameConstantsLocal::SelectedMode);
  if (!key) return false;
  const int cleared = PlayerPrefs::GetInt(*key);
  // Compared wide so a saved count at the 32-bit limit cannot wrap into a match.
  if (static_cast<long long>(GameConstantsLocal::LevelNo) != static_cast<long long>(cleared) + 1)
    return false;
  // With 4 saved, only level 5 gets here and stores 5; level 3 or level 7 returned false above.
  PlayerPrefs::SetInt(*key, cleared + 1);
  return true;
}

int Progress::CutsceneFlagFor(GameConstantsLocal::Mode mode, int level) {
  // Day level 11 gives 0, while Night level 11 gives 1.
  const bool opensWithCutscene =
      mode == GameConstantsLocal::Mode::Day && (level == 1 || level == 11 || level == 16);
  return opensWithCutscene ? 0 : 1;
}

void Progress::WriteCutsceneFlag() {
  const int flag = CutsceneFlagFor(GameConstantsLocal::SelectedMode, GameConstantsLocal::LevelNo);
  PlayerPrefs::SetInt(prefkeys::kCutshotScene, flag);
}

}  // namespace game
