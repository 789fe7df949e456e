/*
 * Turns one shot into at most one damaged object. Fire casts a ray from the eyes to the point
 * AimPoint picks, keeps the nearest collider outside the shooter, and lets Damage choose by layer
 * which components receive the hit. Nothing is stored between shots; damage, spread and mask are
 * read from the AI each time.
 */
#include "kit/ai/StandInRifle.h"

#include "kit/ai/EnemyAI.h"
#include "kit/core/PhysicsLayers.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/damage/LeanCollider.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace kit {
namespace {

using engine::Vec3;

// Closer than this the shot goes straight at the sighting.
constexpr float kPointBlank = 2.5f;

Vec3 AimPoint(const EnemyAI& ai) {
  Vec3 sighting = ai.lastVisibleTargetPosition;
  if (Vec3::Distance(ai.transform().position(), sighting) <= kPointBlank) return sighting;
  float e = ai.standInInaccuracy;
  // Each axis is drawn on its own, so the spread is a cube, not a sphere: with an inaccuracy of 1
  // a corner lies about 1.73 away.
  Vec3 jitter{engine::Random::Range(-e, e), engine::Random::Range(-e, e), engine::Random::Range(-e, e)};
  const PlayerBody* body = ai.player ? ai.player->GetComponent<PlayerBody>() : nullptr;
  // The raise applies only when the AI is not targeting another AI and the player is neither
  // crouched nor prone.
  bool standingPlayer = !ai.targetAI && body && !body->crouched && !body->prone;
  return sighting + jitter + (standingPlayer ? Vec3::Up() * ai.targetEyeHeight : Vec3{});
}

void Damage(EnemyAI& ai, engine::SceneObject& hit, float amount) {
  const DamageInfo shot{.amount = amount, .attackerPosition = ai.transform().position(), .attacker = &ai.transform()};
  switch (hit.layer) {
    case layers::kPlayer:
    case layers::kPlayerSecond:
      if (auto* player = hit.GetComponent<PlayerController>()) player->TakeDamage(shot);
      if (auto* lean = hit.GetComponent<LeanCollider>()) lean->TakeDamage(shot);
      break;
    case layers::kCharacters:
      if (auto* receiver = hit.GetComponent<DamageReceiver>()) receiver->TakeDamage(shot);
      if (auto* part = hit.GetComponent<HitLocationReceiver>()) part->TakeDamage(shot);
      break;
    default:
      break;
  }
}

}  // namespace

void StandInRifle::Fire(EnemyAI& ai) {
  if (!engine::PhysicsWorld::Of(ai.gameObject().engine())) return;
  Vec3 origin = ai.eyePosition();
  Vec3 to = AimPoint(ai) - origin;
  float length = to.Length();
  // Guards the division by length below when the aim point coincides with the eyes.
  if (length < 1e-3f) return;
  const engine::RaycastHit* nearest = nullptr;
  // The ray stops at the aim point, so a wide shot may fall short of its target.
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(origin, to / length, length, ai.sightMask,
                                                                     engine::QueryTriggerInteraction::Ignore);
  for (const engine::RaycastHit& hit : hits) {
    const engine::Collider* c = hit.collider.Get();
    if (!c || c->transform().IsChildOf(ai.transform())) continue;
    // Keeps the minimum itself, so the order of the returned hits does not matter.
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }
  if (nearest) Damage(ai, nearest->collider->gameObject(), ai.standInDamage);
}

}  // namespace kit
