#pragma once

#include <vector>

#include "kit/contract/Damageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace kit {

class DamageListener;

// A character's hit points. When they run out the character dies; a character built
// with more than one ragdoll body falls as a ragdoll, and only that death is counted.
// Every hit and the death are announced to the DamageListeners on the same object,
// then to the game's (KitHooks::damageListener).
class DamageReceiver : public engine::Behaviour, public Damageable {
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

  void TakeDamage(const DamageInfo& hit) override;
  // Damage from nowhere in particular, for scene events and scripts.
  void TakeDamage(float amount);

  // Animator off, every ragdoll body handed to physics, the death announced as counted
  // unless it was announced before. Does nothing once the ragdoll is active.
  void RagdollDeath();
  // Ragdoll bodies that still exist.
  size_t LiveRagdollBodies() const;

 private:
  void Die(const DamageInfo& hit);
  void SwitchToRagdoll();
  void Push(const DamageInfo& hit);
  void AnnounceDeath(bool counted);
  template <class Fn>
  void EachListener(Fn fn);

  bool deathAnnounced_ = false;
};

}  // namespace kit
