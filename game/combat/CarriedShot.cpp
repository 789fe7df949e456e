/*
 * Rebuilds a DamageInfo from a stored shot and gives it to the body part on the hit's collider. If
 * that collider is gone or has no HitLocationReceiver, no damage is dealt, but the player still
 * gets the hit marker.
 */
#include "game/combat/CarriedShot.h"

#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/PlayerController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace game {

void DeliverCarriedShot(const engine::RaycastHit& hit, float damageAmt, engine::Vec3 directionArg,
                        const engine::SceneObject* camera, engine::SceneObject* myTransform, engine::Vec3 from,
                        kit::PlayerController* player) {
  engine::Collider* target = hit.collider.Get();
  if (auto* part = target ? target->gameObject().GetComponent<kit::HitLocationReceiver>() : nullptr) {
    kit::DamageInfo shot;
    shot.amount = damageAmt;
    shot.attackDirection = directionArg;
    shot.attackerPosition = camera ? camera->transform().position() : from;
    // The attacker is null when no weapon object is left, so TakeDamage has to accept that.
    shot.attacker = myTransform ? &myTransform->transform() : nullptr;
    shot.isPlayerAttack = true;
    part->TakeDamage(shot);
  }
  if (player) player->HitMarker();
}

}  // namespace game
