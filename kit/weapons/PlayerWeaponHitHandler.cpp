/*
 * Turns a ray hit from Weapon::CastProjectile into its consequences, in a fixed order: push on the
 * body, damage by layer, then the game's effects. One DamageInfo is built per hit from the weapon
 * in hand and shared by the character and prop paths. References are looked up on each hit, so
 * parts that appear later are still found.
 */
#include "kit/weapons/PlayerWeaponHitHandler.h"

#include "kit/core/PhysicsLayers.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/props/PropHit.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(PlayerWeaponHitHandler, engine::Component)

void PlayerWeaponHitHandler::Reflect(engine::TypeBuilder<PlayerWeaponHitHandler>& t) {
  t.Field("inventory", &PlayerWeaponHitHandler::inventory)
      .Field("player", &PlayerWeaponHitHandler::player)
      .Field("cameraController", &PlayerWeaponHitHandler::cameraController);
}

// References already set are kept. The player is looked up before the camera because the camera
// falls back to the one the player holds.
void PlayerWeaponHitHandler::FindParts() {
  if (!inventory) inventory = gameObject().GetComponentInParent<WeaponInventory>();
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  if (!cameraController) cameraController = gameObject().GetComponentInParent<CameraController>();
  if (!cameraController && player) cameraController = player->cameraController;
}

Weapon* PlayerWeaponHitHandler::currentWeapon() const { return inventory ? inventory->currentWeapon.Get() : nullptr; }

void PlayerWeaponHitHandler::ShowHitMarker() {
  if (player) player->HitMarker();
}

void PlayerWeaponHitHandler::OnHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast) {
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  FindParts();
  const Weapon* weapon = currentWeapon();
  bool meleeAttack = weapon && weapon->melee;
  engine::Rigidbody* body = hit.rigidbody.Get();
  // Without a weapon there is no force to apply, and kinematic bodies are left alone.
  if (body && !body->isKinematic && weapon) {
    body->AddForceAtPosition(direction * weapon->force, hit.point, engine::ForceMode::Impulse);
  }
  // Without a weapon the hit still goes through, with zero damage and this object as the attacker.
  const DamageInfo shot{.amount = weapon ? weapon->damage : 0,
                        .attackDirection = direction,
                        .attackerPosition = cameraController ? cameraController->viewPosition() : transform().position(),
                        .attacker = weapon ? &weapon->transform() : &transform(),
                        .isPlayerAttack = true,
                        .isMeleeAttack = meleeAttack};
  engine::SceneObject& object = collider->gameObject();
  if (object.layer == layers::kCharacters) {
    HitCharacter(hit, direction, secondCast, shot);
  } else if (object.layer == layers::kProps) {
    PropHit::Deliver(object, shot);
  }
  // The effects run whichever layer was hit, and also when the bullet camera has taken the shot
  // over.
  const KitHooks& hooks = KitHooks::Of(gameObject());
  if (hooks.impactEffect) hooks.impactEffect(hit, meleeAttack);
  if (hooks.bulletMarks) hooks.bulletMarks(hit, meleeAttack);
}

void PlayerWeaponHitHandler::HitCharacter(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast,
                                          const DamageInfo& shot) {
  engine::SceneObject& object = hit.collider->gameObject();
  // The two receivers are checked one after the other, not as alternatives: an object carrying
  // both takes the direct damage first and then the hit location's.
  if (auto* receiver = object.GetComponent<DamageReceiver>()) {
    // Struck straight on its own collider: the shot pushes the body it hit.
    DamageInfo direct = shot;
    // Set on a copy, because the shared shot goes on to the hit location below without a body or
    // force.
    direct.hitBody = hit.rigidbody.Get();
    const Weapon* weapon = currentWeapon();
    direct.bodyForce = weapon ? weapon->force : 0;
    receiver->TakeDamage(direct);
    ShowHitMarker();
  }
  auto* part = object.GetComponent<HitLocationReceiver>();
  if (!part) return;
  // The bullet camera's trigger goes here: it may take the shot over.
  const auto& trigger = KitHooks::Of(gameObject()).onCharacterHit;
  // A true result means the trigger now owns the shot, so neither damage nor a hit marker comes
  // from here.
  if (trigger && trigger(*this, hit, direction, secondCast)) return;
  part->TakeDamage(shot);
  ShowHitMarker();
}

}  // namespace kit
