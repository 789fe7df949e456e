/*
 * Lists the names of two animation enums with their numbers, and has the call that sets up the
 * animator's type.
 */
#include "platform/animation/RegisterAnimationTypes.h"

#include <array>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorCondition.h"
#include "platform/animation/AnimatorParameter.h"

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<AnimatorParameterType>::Get() {
  // Each number must equal its enumerator's position in the enum, because Animator's warnings look
  // names up by value.
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"Bool", 0}, {"Trigger", 1}, {"Int", 2}, {"Float", 3}}};
  return kNames;
}

std::span<const std::pair<std::string_view, int>> EnumNames<AnimatorConditionMode>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{
      {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}}};
  return kNames;
}

void RegisterAnimationTypes() { Animator::StaticType(); }

}  // namespace engine
