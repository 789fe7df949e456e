#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimatorCondition.h"
#include "platform/core/FieldListBuilder.h"

namespace engine {

// A switch from one state to another, taken at once (no blending) when every condition
// holds and, with hasExitTime, the state has played to exitTime (a share of its clip).
// An empty `from` is any state (never the target itself).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;

  static void ReflectFields(FieldListBuilder<AnimatorTransition>& f) {
    f.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
  }
};

}  // namespace engine
