#pragma once

#include <string>

#include "game/core/GameConstantsLocal.h"
#include "game/mission/LevelSetup.h"

namespace game {

// The fixed parameters of every level: rewards, time limits, targets, the level's scene
// switches and its objective. Night has 40 rows of its own; every other mode shares 20
// rows and adds the extras of its mode.
class LevelTable {
 public:
  static constexpr int kSharedLevels = 20;
  static constexpr int kNightLevels = 40;

  // A level number without a row gives a setup with nothing set beyond the timer and the
  // objective panel (reward, diamond and time 0, the timer at 00:00).
  static LevelSetup ForLevel(GameConstantsLocal::Mode mode, int levelNo);

  // The run-state targets a row sets; runs after the level counters are reset and
  // before the scene's enemies and victims are counted, which add to them.
  static void WriteRunState(const LevelSetup& setup);

  // The timer label: whole minutes and the seconds left over, each rounded to a whole
  // number and shown with at least two digits, joined by ":" (250 s: "04:10").
  static std::string TimerText(float timeSeconds);
};

}  // namespace game
