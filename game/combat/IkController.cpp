/*
 * Pins a character's left hand to a scene object through the animator's IK while a damage receiver
 * on it or a parent has hit points left. OnStart caches the animator, each IK pass places the hand
 * or zeroes both its weights, and OnUpdate destroys this component once the hit points run out.
 */
#include "game/combat/IkController.h"

#include "game/combat/HandGoal.h"
#include "kit/damage/DamageReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(IkController, engine::Behaviour)

void IkController::Reflect(engine::TypeBuilder<IkController>& t) {
  t.Field("AnimatorComponent", &IkController::AnimatorComponent)
      .Field("leftHandSetting", &IkController::leftHandSetting);
}

void IkController::OnStart() { AnimatorComponent = GetComponent<engine::Animator>(); }

bool IkController::Alive() const {
  const kit::DamageReceiver* receiver = gameObject().GetComponentInParent<kit::DamageReceiver>();
  return receiver && receiver->hitPoints > 0;
}

void IkController::OnUpdate() {
  const kit::DamageReceiver* receiver = gameObject().GetComponentInParent<kit::DamageReceiver>();
  // With no receiver at all the component stays, yet Alive() is false, so the hand is left free.
  if (receiver && receiver->hitPoints <= 0) gameObject().engine().Destroy(*this);
}

void IkController::OnIKPass(int) {
  engine::Animator* animator = AnimatorComponent.Get();
  if (!animator) return;
  if (Alive() && leftHandSetting) {
    PlaceHand(*animator, engine::IKGoal::LeftHand, leftHandSetting->transform(), 1);
  } else {
    animator->SetIKPositionWeight(engine::IKGoal::LeftHand, 0);
    animator->SetIKRotationWeight(engine::IKGoal::LeftHand, 0);
  }
}

}  // namespace game
