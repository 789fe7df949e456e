/*
 * Runs an explosive prop from its first hit to its removal. Damage, or a direct call, leads to
 * Detonate, which sets `detonated` and starts the Detonation sequence; that waits, shows the
 * explosion, deals the blast and cleans up. Blast gathers its targets through BlastTargets first,
 * then damages characters, players and props, and pushes bodies last.
 */
#include "kit/props/ExplosiveProp.h"

#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/BlastTargets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(ExplosiveProp, engine::Behaviour)

void ExplosiveProp::Reflect(engine::TypeBuilder<ExplosiveProp>& t) {
  t.Field("hitPoints", &ExplosiveProp::hitPoints)
      .Field("damageDelay", &ExplosiveProp::damageDelay)
      .Field("blastRadius", &ExplosiveProp::blastRadius)
      .Field("blastDamage", &ExplosiveProp::blastDamage)
      .Field("blastForce", &ExplosiveProp::blastForce)
      .Field("blastMask", &ExplosiveProp::blastMask)
      .Field("explosionSound", &ExplosiveProp::explosionSound)
      .Field("mesh", &ExplosiveProp::mesh)
      .Field("removeDelay", &ExplosiveProp::removeDelay)
      .Field("detonated", &ExplosiveProp::detonated)
      .Field("isHelicopter", &ExplosiveProp::isHelicopter)
      .Field("heliParticals", &ExplosiveProp::heliParticals)
      .Field("destroyedHelicopter", &ExplosiveProp::destroyedHelicopter);
  t.Op("TakeDamage", static_cast<void (ExplosiveProp::*)(float)>(&ExplosiveProp::TakeDamage))
      .Op("Detonate", &ExplosiveProp::Detonate);
}

void ExplosiveProp::TakeDamage(const DamageInfo& hit) { TakeDamage(hit.amount); }

void ExplosiveProp::TakeDamage(float amount) {
  if (detonated || !(amount > 0)) return;
  hitPoints -= amount;
  if (hitPoints <= 0) Detonate();
}

void ExplosiveProp::Detonate() {
  if (detonated) return;
  // Set before the sequence starts, so two props within each other's radius cannot keep setting
  // each other off: the blast coming back finds the flag and stops in TakeDamage.
  detonated = true;
  StartSequence("Detonation", Detonation());
}

engine::Sequence ExplosiveProp::Detonation() {
  if (damageDelay > 0) co_await engine::WaitForSeconds{damageDelay};
  // Read after the delay, so a prop that moved meanwhile explodes where it is now.
  engine::Vec3 position = transform().position();
  // Copied: onDetonated's sequence may outlive the table the game installed.
  KitHooks hooks = KitHooks::Of(gameObject());
  if (hooks.explosionEffect) hooks.explosionEffect(position);
  engine::AudioSource::PlayClipAtPoint(explosionSound, position);
  SetMeshVisible(false);
  if (hooks.onDetonationStart) hooks.onDetonationStart(*this);
  Blast();
  if (hooks.onDetonated) {
    engine::Sequence additions = hooks.onDetonated(*this);
    // Cleanup waits for the game's additions to finish; until then the colliders stay enabled and
    // the removal delay has not begun.
    co_await additions;
  }
  HandleDestroyed();
}

void ExplosiveProp::Blast() {
  engine::Vec3 centre = transform().position();
  BlastTargets targets = BlastTargets::Around(*this, centre, blastRadius, blastMask);
  for (const auto& r : targets.receivers) {
    if (!r) continue;
    // Points from the blast centre to the character, which is the way the hit travels.
    engine::Vec3 away = (r->transform().position() - centre).Normalized();
    // The amount handed over does not fall off with distance: at 1 or 5 units from the centre,
    // blastDamage is passed on whole.
    r->TakeDamage(DamageInfo{.amount = blastDamage,
                             .attackDirection = away,
                             .attackerPosition = centre,
                             .attacker = &transform(),
                             .isPlayerAttack = true,
                             .isExplosion = true});
  }
  for (const auto& p : targets.players) {
    // Only the amount and attacker are filled in; PlayerController::TakeDamage reads nothing else
    // but the melee flag.
    if (p) p->TakeDamage(DamageInfo{.amount = blastDamage, .attacker = &transform()});
  }
  // Other explosives reached here start their own detonation with their own damageDelay, which is
  // what makes a chain of barrels go off one after another.
  targets.DamageProps(blastDamage);
  // Pushed last, so the ragdolls of those the blast has just killed fly too.
  float force = blastForce, radius = blastRadius;
  for (const auto& b : targets.bodies) {
    // The kinematic flag is read after the damage, so a falling prop freed by this same blast is
    // pushed too.
    if (b && !b->isKinematic) b->AddExplosionForce(force, centre, radius, 1, engine::ForceMode::Impulse);
  }
}

void ExplosiveProp::SetMeshVisible(bool visible) {
  // The renderer found is kept in `mesh`, so later calls reuse it.
  if (!mesh) mesh = GetComponent<engine::Renderer>();
  if (mesh) mesh->SetEnabled(visible);
}

void ExplosiveProp::HandleDestroyed() {
  // Nothing of it stops shots or takes damage any more.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(false);
  // Zero still removes the object, with no added delay; the default of -1 leaves it in the scene.
  if (removeDelay >= 0) gameObject().engine().Destroy(gameObject(), removeDelay);
}

}  // namespace kit
