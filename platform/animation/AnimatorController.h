#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/core/FieldListBuilder.h"

namespace engine {

// An animator's data: parameters, clips, a state machine over them, and where it
// starts (the first state when defaultState is empty). Written inline in scene files
// as the animator's "controller" field.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  int FindState(std::string_view name) const;  // -1 when absent
  int FindParameter(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  int DefaultStateIndex() const;  // -1 without states

  // Throws FieldError naming the first name that does not resolve or value that does
  // not fit (a clip, state or parameter that is not there, a condition that cannot
  // test its parameter, an event outside its clip).
  void Validate() const;

  static void ReflectFields(FieldListBuilder<AnimatorController>& f) {
    f.Field("parameters", &AnimatorController::parameters)
        .Field("clips", &AnimatorController::clips)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState);
  }
};

}  // namespace engine
