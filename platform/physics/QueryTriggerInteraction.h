#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace engine {

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

template <>
struct EnumNames<QueryTriggerInteraction> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

}  // namespace engine
