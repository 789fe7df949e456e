#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

namespace game {

// The run state every scene of the process shares: the chosen mode and level, and the
// current level's targets and counters. Static only, never saved; instances carry
// nothing. Scripts reach the fields by name ("state set LevelNo 3").
class GameConstantsLocal : public engine::Component {
  ENGINE_COMPONENT(GameConstantsLocal)
 public:
  enum class Mode : int32_t {
    Day = 0,
    Night = 1,
    ChiefRescue = 2,
    CommandoNight = 3,
    Airstrike = 4,
    StoryMode = 5,
  };

  static inline int32_t LevelNo = 1;
  static inline int32_t enemiesToBeKilled = 0;
  static inline int32_t helicoptersToBeDestroyed = 0;
  static inline int32_t enemiesKilledCount = 0;
  static inline int32_t helicopterDestroyedCount = 0;
  static inline int32_t victomToBeKilled = 0;
  static inline int32_t victomKilledCount = 0;
  static inline int32_t maxLevels = 20;
  static inline int32_t maxLevelsNightMode = 40;
  static inline int32_t maxLevelsAirStrike = 20;
  static inline int32_t MaxLevelinStoryMode = 10;
  static inline bool ApplyDamage = false;
  static inline bool SecurityBreaching = false;
  static inline bool SecurityBreachingLevelClearedStatus = false;
  static inline Mode SelectedMode = Mode::Airstrike;

  // Every field back to its value at process start (tests and scenario runs).
  static void ResetToProcessStart();
  // The first step of a level's start-up, before the level table and the enemy count:
  // counters and targets to 0, damage on, no security breach.
  static void ResetLevelCounters();
};

}  // namespace game

template <>
struct engine::EnumNames<game::GameConstantsLocal::Mode> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
