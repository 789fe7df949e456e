/*
 * Relays damage to the player. Both overloads end in the one taking a float, which builds a fresh
 * DamageInfo, so attacker and position are dropped.
 */
#include "kit/damage/LeanCollider.h"

#include "kit/player/PlayerController.h"
#include "platform/core/TypeRegistry.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(LeanCollider, engine::Component)

void LeanCollider::Reflect(engine::TypeBuilder<LeanCollider>& t) {
  t.Field("player", &LeanCollider::player);
  t.Op("TakeDamage", static_cast<void (LeanCollider::*)(float)>(&LeanCollider::TakeDamage));
}

void LeanCollider::TakeDamage(const DamageInfo& hit) { TakeDamage(hit.amount); }

void LeanCollider::TakeDamage(float amount) {
  // The player found is kept for later hits.
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  if (player) player->TakeDamage(DamageInfo{.amount = amount});
}

}  // namespace kit
