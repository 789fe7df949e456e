#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace game {

// A hand's IK goal at a placement, at the given weight for position and rotation.
inline void PlaceHand(engine::Animator& animator, engine::IKGoal hand, const engine::Transform& at, float weight) {
  animator.SetIKPositionWeight(hand, weight);
  animator.SetIKRotationWeight(hand, weight);
  animator.SetIKPosition(hand, at.position());
  animator.SetIKRotation(hand, at.rotation());
}

}  // namespace game
