/*
 * Takes hits off a character's hit points and carries it through death. A hit is announced first,
 * then Die picks between a ragdoll fall and a plain death, and both paths end in AnnounceDeath.
 * Three flags steer this: dead stops further damage, ragdollActive stops a second switch and lets
 * later hits push the body, and deathAnnounced_ keeps the announcement single.
 */
#include "kit/damage/DamageReceiver.h"

#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageListener.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(DamageReceiver, engine::Behaviour)

void DamageReceiver::Reflect(engine::TypeBuilder<DamageReceiver>& t) {
  t.Field("hitPoints", &DamageReceiver::hitPoints)
      .Field("maxHitPoints", &DamageReceiver::maxHitPoints)
      .Field("victom", &DamageReceiver::victom)
      .Field("ragdollBodies", &DamageReceiver::ragdollBodies)
      .Field("ragdollActive", &DamageReceiver::ragdollActive)
      .Field("dead", &DamageReceiver::dead)
      .Field("animator", &DamageReceiver::animator);
  t.Op("TakeDamage", static_cast<void (DamageReceiver::*)(float)>(&DamageReceiver::TakeDamage))
      .Op("RagdollDeath", &DamageReceiver::RagdollDeath);
}

void DamageReceiver::TakeDamage(const DamageInfo& hit) {
  // A NaN would leave the character unkillable; nothing below zero heals here.
  if (!(hit.amount > 0)) return;
  if (dead) {
    // Shots still push a fallen body about.
    if (ragdollActive) Push(hit);
    return;
  }
  hitPoints -= hit.amount;
  // Listeners run after the subtraction and before the death check, so they see the reduced hit
  // points while dead is still false.
  EachListener([&](DamageListener& l) { l.OnDamaged(*this, hit); });
  if (hitPoints <= 0) Die(hit);
}

void DamageReceiver::TakeDamage(float amount) {
  TakeDamage(DamageInfo{.amount = amount, .attackerPosition = transform().position()});
}

void DamageReceiver::Die(const DamageInfo& hit) {
  dead = true;
  // Null entries do not count: a list of three bodies with two destroyed leaves one, and the
  // character dies without a ragdoll.
  if (LiveRagdollBodies() > 1 && !ragdollActive) {
    RagdollDeath();
    // Must follow RagdollDeath, since Push ignores a body that is still kinematic.
    Push(hit);
    return;
  }
  AnnounceDeath(false);
}

void DamageReceiver::RagdollDeath() {
  if (ragdollActive) return;
  // Set before listeners hear of the death, so damage they deal in response cannot start another
  // one.
  dead = true;
  SwitchToRagdoll();
  AnnounceDeath(true);
}

void DamageReceiver::SwitchToRagdoll() {
  ragdollActive = true;
  engine::Animator* a = animator ? animator.Get() : gameObject().GetComponentInChildren<engine::Animator>(true);
  if (a) a->SetEnabled(false);
  for (const auto& body : ragdollBodies) {
    if (!body) continue;
    body->isKinematic = false;
    body->useGravity = true;
    body->WakeUp();
  }
}

void DamageReceiver::AnnounceDeath(bool counted) {
  // A character that died uncounted can still be turned into a ragdoll later by RagdollDeath; this
  // keeps that from announcing it again as counted.
  if (deathAnnounced_) return;
  deathAnnounced_ = true;
  EachListener([&](DamageListener& l) { l.OnDeath(*this, counted); });
}

void DamageReceiver::Push(const DamageInfo& hit) {
  if (!hit.hitBody || hit.bodyForce == 0 || !isActiveAndEnabled()) return;
  // A body just let go of by the ragdoll switch takes the push at once.
  if (!hit.hitBody->isKinematic) hit.hitBody->AddForce(hit.attackDirection * hit.bodyForce, engine::ForceMode::Impulse);
}

size_t DamageReceiver::LiveRagdollBodies() const {
  size_t n = 0;
  for (const auto& body : ragdollBodies) n += body ? 1 : 0;
  return n;
}

template <class Fn>
void DamageReceiver::EachListener(Fn fn) {
  for (DamageListener* l : gameObject().GetComponents<DamageListener>()) fn(*l);
  // Held for the call: a listener may remove the table.
  if (std::shared_ptr<DamageListener> game = KitHooks::Of(gameObject()).damageListener) fn(*game);
}

}  // namespace kit
