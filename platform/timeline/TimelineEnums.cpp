/*
 * Pairs enum values with their texts; the numbers must follow the declaration order, because the
 * asset reader casts them back, and static arrays keep the returned spans valid.
 */
#include "platform/timeline/TimelineEnums.h"

#include <array>

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<TimelineWrapMode>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{{{"Hold", 0}, {"Loop", 1}, {"None", 2}}};
  return kNames;
}

std::span<const std::pair<std::string_view, int>> EnumNames<TimelineState>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"Stopped", 0}, {"Playing", 1}, {"Paused", 2}}};
  return kNames;
}

}  // namespace engine
