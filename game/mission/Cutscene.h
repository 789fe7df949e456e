/*
 * Numbers the story cutscenes from 0 to 17 and declares the lookup that lists them with their
 * names.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace game {

// The story cutscenes, by their place in the cutscene manager's list.
enum class Cutscene : int32_t {
  Level1StartingTimeLine = 0,
  Level1EndingTimeLine = 1,
  Level2StartingTimeline = 2,
  Level2EndingTimeLine = 3,
  Level3StartingTimeLine = 4,
  // Not every level has both a start and an end, so a value can't be worked out from the level: 2
  // * (level - 1) gives 4 for level 3, but 6 here instead of 5.
  Lvel4StartingTimeLine = 5,
  Level4EndingTimeLine = 6,
  Level5StartingTimeLine = 7,
  Level5EndingTimeLine = 8,
  Level6StartingTimeLine = 9,
  Level6EndingTimeLine = 10,
  Level7StartingTimeLine = 11,
  Level8StartingTimeline = 12,
  Level8EndingTimeline = 13,
  Level9StartingTimeLine = 14,
  Level9EndingTimeLine = 15,
  Level10StaringTimeLine = 16,
  Level10EndingTimeLine = 17,
};

}  // namespace game

template <>
struct engine::EnumNames<game::Cutscene> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
