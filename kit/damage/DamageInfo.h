#pragma once

#include "platform/math/Vec3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace kit {

// One hit as a damage receiver takes it, handed on to whoever listens on the character.
struct DamageInfo {
  float amount = 0;
  engine::Vec3 attackDirection;
  engine::Vec3 attackerPosition;
  engine::Transform* attacker = nullptr;
  bool isPlayerAttack = false;
  bool isExplosion = false;
  engine::Rigidbody* hitBody = nullptr;
  float bodyForce = 0;
};

}  // namespace kit
