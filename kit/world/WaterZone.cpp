/*
 * Writes the water state into the player's body while he is inside and runs the breath timer and
 * drowning damage. Each frame OnUpdate refreshes the surface height, then reads belowWater and
 * holdingBreath back from the body. Leaving, disabling and the hidden-player release all end in
 * ResetPlayerWaterState.
 */
#include "kit/world/WaterZone.h"

#include "kit/contract/KitHooks.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(WaterZone, PlayerVolume)

void WaterZone::Reflect(engine::TypeBuilder<WaterZone>& t) {
  t.Field("breathTime", &WaterZone::breathTime)
      .Field("drownDamage", &WaterZone::drownDamage)
      .Field("underwaterEffects", &WaterZone::underwaterEffects)
      .Field("breathHeld", &WaterZone::breathHeld);
  t.Op("ResetPlayerWaterState", &WaterZone::ResetPlayerWaterState);
}

float WaterZone::surfaceHeight() const {
  const auto* box = GetComponent<engine::BoxCollider>();
  if (!box) return transform().position().y;
  engine::Vec3 top = box->center + engine::Vec3{0, box->size.y * 0.5f, 0};
  // The box's top centre goes through the transform, so the zone's position and scale count.
  return transform().TransformPoint(top).y;
}

void WaterZone::PlayerEntered() {
  if (PlayerBody* body = Body()) {
    body->inWater = true;
    body->waterLevel = surfaceHeight();
  }
}

void WaterZone::OnUpdate() {
  if (player && !player->activeInHierarchy()) {
    const auto& release = KitHooks::Of(gameObject()).releaseHiddenPlayer;
    if (release && release()) ResetPlayerWaterState();
    return;
  }
  PlayerBody* body = Body();
  if (!playerInside || !body) return;
  // The surface may move (a tide, a lowered tank).
  body->inWater = true;
  body->waterLevel = surfaceHeight();
  ShowEffects(body->belowWater);
  if (!body->holdingBreath) {
    breathHeld = 0;
    holdingSince_ = -1;
    return;
  }
  double now = engine::Time::time();
  // A negative holdingSince_ means no breath is being timed, so this sets both times once per
  // breath.
  if (holdingSince_ < 0) {
    holdingSince_ = now;
    nextDrownTime_ = now + breathTime;
  }
  breathHeld = static_cast<float>(now - holdingSince_);
  // With the defaults, damage comes at about 15 seconds, then roughly once a second until the
  // breath ends.
  if (now >= nextDrownTime_) {
    nextDrownTime_ = now + 1;
    if (auto* controller = player->GetComponent<PlayerController>()) controller->TakeDamage(DamageInfo{.amount = drownDamage});
  }
}

void WaterZone::ResetPlayerWaterState() {
  // With this cleared, OnUpdate leaves the body alone until the next entry.
  playerInside = false;
  breathHeld = 0;
  holdingSince_ = -1;
  ShowEffects(false);
  PlayerBody* body = Body();
  if (!body) return;
  body->inWater = false;
  body->swimming = false;
  body->belowWater = false;
  body->holdingBreath = false;
  body->canWaterJump = true;
}

void WaterZone::ShowEffects(bool shown) {
  for (const auto& effect : underwaterEffects) {
    // Called every frame, so it touches only effects whose state differs.
    if (effect && effect->activeSelf() != shown) effect->SetActive(shown);
  }
}

}  // namespace kit
