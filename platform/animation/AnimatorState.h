#pragma once

#include <string>

#include "platform/core/FieldListBuilder.h"

namespace engine {

// A state plays one clip (by name; none is a state that only waits) at its own speed.
struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1;

  static void ReflectFields(FieldListBuilder<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
  }
};

}  // namespace engine
