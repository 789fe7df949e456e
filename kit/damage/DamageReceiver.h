#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace kit {

struct DamageInfo;

// A character's hit points. When they run out the character dies; a character built
// with more than one ragdoll body falls as a ragdoll, and only that death is counted
// (through onCountedDeath). Components on the same object that implement
// DamageListener hear of every hit and of the death.
class DamageReceiver : public engine::Behaviour {
  ENGINE_COMPONENT(DamageReceiver)
 public:
  float hitPoints = 100;
  float maxHitPoints = 100;
  // A mission victim rather than an ordinary enemy.
  bool victom = false;
  std::vector<engine::Ref<engine::Rigidbody>> ragdollBodies;
  bool ragdollActive = false;
  bool dead = false;
  // Switched off when the ragdoll takes over; the first animator on the object or
  // below it when empty.
  engine::Ref<engine::Animator> animator;

  // The game counts kills here; called once per receiver, at its ragdoll death.
  static inline std::function<void(DamageReceiver&)> onCountedDeath;

  void TakeDamage(float amount, engine::Vec3 attackDirection, engine::Vec3 attackerPosition,
                  engine::Transform* attacker, bool isPlayerAttack, bool isExplosion,
                  engine::Rigidbody* hitBody = nullptr, float bodyForce = 0);
  // Damage from nowhere in particular, for scene events and scripts.
  void TakeDamage(float amount);

  // Animator off, every ragdoll body handed to physics, the death counted. Does
  // nothing once the ragdoll is active.
  void RagdollDeath();
  // Ragdoll bodies that still exist.
  size_t LiveRagdollBodies() const;

 private:
  void Die(const DamageInfo& hit);
  void SwitchToRagdoll();
  void Push(const DamageInfo& hit);
  void AnnounceDeath();
  template <class Fn>
  void EachListener(Fn fn);

  bool deathAnnounced_ = false;
};

}  // namespace kit
