#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/core/FieldListBuilder.h"

namespace engine {

// A trigger is a bool that a transition using it clears again.
enum class AnimatorParameterType { Bool, Trigger, Int, Float };

template <>
struct EnumNames<AnimatorParameterType> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

// Bools and triggers, tested with If / IfNot; the others are numbers.
inline bool IsSwitch(AnimatorParameterType t) {
  return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  // The starting value: bools and triggers are set when it is not 0.
  float defaultValue = 0;

  static void ReflectFields(FieldListBuilder<AnimatorParameter>& f) {
    f.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultValue", &AnimatorParameter::defaultValue);
  }
};

}  // namespace engine
