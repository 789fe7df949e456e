#pragma once

#include <string>

#include "platform/core/JsonValue.h"

namespace engine {

// A call a timeline makes when its time passes `time`: an operation ("Type.Op", or a
// plain name searched on the object) on the object at `target` (a path from the scene
// roots, inactive objects included), or on the player's own object when empty.
struct TimelineSignal {
  double time = 0;
  std::string target;
  std::string operation;
  engine::JsonValue argument;
};

}  // namespace engine
