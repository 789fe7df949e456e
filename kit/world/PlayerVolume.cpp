/*
 * Tracks whether the player is inside a trigger volume and tells derived classes through
 * PlayerEntered and PlayerLeft. Colliders count only if they belong to the player's object, which
 * OnStart looks up by tag when none is set.
 */
#include "kit/world/PlayerVolume.h"

#include "kit/player/PlayerBody.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(PlayerVolume, engine::Behaviour)

void PlayerVolume::Reflect(engine::TypeBuilder<PlayerVolume>& t) {
  t.Field("player", &PlayerVolume::player).Field("playerInside", &PlayerVolume::playerInside);
}

void PlayerVolume::OnStart() {
  if (player) return;
  std::vector<engine::SceneObject*> tagged = gameObject().engine().FindObjectsWithTag("Player");
  if (!tagged.empty()) player = tagged.front();
}

PlayerBody* PlayerVolume::Body() const { return player ? player->GetComponent<PlayerBody>() : nullptr; }

void PlayerVolume::OnTriggerEnter(engine::Collider& other) {
  if (!player || !other.transform().IsChildOf(player->transform())) return;
  playerInside = true;
  PlayerEntered();
}

// Needs playerInside, so an exit arriving after OnDisable has already let go does not call
// PlayerLeft again.
void PlayerVolume::OnTriggerExit(engine::Collider& other) {
  if (!playerInside || !player || !other.transform().IsChildOf(player->transform())) return;
  playerInside = false;
  PlayerLeft();
}

void PlayerVolume::OnDisable() {
  if (!playerInside) return;
  playerInside = false;
  PlayerLeft();
}

}  // namespace kit
