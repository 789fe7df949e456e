#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace engine {

// What a timeline player does at the end: stay on the last moment, start over, or stop
// (and go back to the start).
enum class TimelineWrapMode { Hold, Loop, None };

enum class TimelineState { Stopped, Playing, Paused };

template <>
struct EnumNames<TimelineWrapMode> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

template <>
struct EnumNames<TimelineState> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

}  // namespace engine
