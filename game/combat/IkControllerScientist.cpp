/*
 * Pins each hand to its scene object at full weight on each IK pass, using the animator cached in
 * OnStart. Health plays no part, and the weights are not lowered again here.
 */
#include "game/combat/IkControllerScientist.h"

#include "game/combat/HandGoal.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(IkControllerScientist, engine::Behaviour)

void IkControllerScientist::Reflect(engine::TypeBuilder<IkControllerScientist>& t) {
  t.Field("AnimatorComponent", &IkControllerScientist::AnimatorComponent)
      .Field("leftHandSetting", &IkControllerScientist::leftHandSetting)
      .Field("RightHandSetting", &IkControllerScientist::RightHandSetting);
}

void IkControllerScientist::OnStart() { AnimatorComponent = GetComponent<engine::Animator>(); }

void IkControllerScientist::OnIKPass(int) {
  engine::Animator* animator = AnimatorComponent.Get();
  if (!animator) return;
  // The hands are independent: an unset setting skips its own goal and leaves the other hand
  // placed.
  if (leftHandSetting) PlaceHand(*animator, engine::IKGoal::LeftHand, leftHandSetting->transform(), 1);
  if (RightHandSetting) PlaceHand(*animator, engine::IKGoal::RightHand, RightHandSetting->transform(), 1);
}

}  // namespace game
