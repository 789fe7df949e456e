#pragma once

#include "platform/math/Vec3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace kit {

// One hit, as whatever takes damage receives it (Damageable) and a character's
// listeners hear of it. Only the amount is needed; a prop reads nothing else.
struct DamageInfo {
  float amount = 0;
  engine::Vec3 attackDirection;
  engine::Vec3 attackerPosition;
  engine::Transform* attacker = nullptr;
  bool isPlayerAttack = false;
  bool isExplosion = false;
  bool isMeleeAttack = false;
  // The ragdoll body that was struck and the push it takes once it is let go.
  engine::Rigidbody* hitBody = nullptr;
  float bodyForce = 0;
};

}  // namespace kit
