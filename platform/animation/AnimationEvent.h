#pragma once

#include <string>

#include "platform/animation/OperationArgument.h"
#include "platform/core/FieldListBuilder.h"

namespace engine {

// A call an animation clip makes on the animator's object when its time passes `time`:
// an operation ("Type.Op", or a plain name searched on the object's components).
struct AnimationEvent {
  double time = 0;
  std::string operation;
  OperationArgument argument;

  static void ReflectFields(FieldListBuilder<AnimationEvent>& f) {
    f.Field("time", &AnimationEvent::time)
        .Field("operation", &AnimationEvent::operation)
        .Field("argument", &AnimationEvent::argument);
  }
};

}  // namespace engine
