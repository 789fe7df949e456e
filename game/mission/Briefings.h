#pragma once

#include <optional>
#include <string_view>

#include "game/core/GameConstantsLocal.h"

namespace game {

// The wordings a level's texts come in: one per mode with its own levels.
// CommandoNight reads the chief-rescue column; StoryMode has none.
enum class BriefingColumn { Day, Night, ChiefRescue, Airstrike };

// Every briefing and mission objective text in one table. The level screen shows the
// briefings; the mission types the objectives, which are the same texts but for a few
// the mission words on its own. Texts are UTF-8 and kept exactly as written (typographic
// apostrophes, trailing and double blanks included).
class Briefings {
 public:
  // The column a mode reads; none for StoryMode and for values outside the enumeration.
  static std::optional<BriefingColumn> ColumnFor(GameConstantsLocal::Mode mode);
  // Levels of a column: 40 for Night, 20 for the others.
  static int LevelCount(BriefingColumn column);

  // The level screen's text; none for a level outside the column.
  static std::optional<std::string_view> Briefing(BriefingColumn column, int level);
  // The objective the mission types; none for a level outside the column.
  static std::optional<std::string_view> Objective(BriefingColumn column, int level);
  // StoryMode's objective, levels 1 to 10; level 9 and every other level have none.
  static std::optional<std::string_view> StoryObjective(int level);
};

}  // namespace game
