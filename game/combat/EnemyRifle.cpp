/*
 * Turns a call to Fire into a burst of ray shots. Fire clears doneShooting, and OnUpdate then
 * keeps calling it until the burst's count is reached or the target is no longer valid.
 * FireOneShot takes a point from AimPoint, picks the nearest hit and passes it to Dispatch, which
 * deals the damage by layer. shootStartTime links the parts: it spaces the shots and times the
 * muzzle flash in OnLateUpdate.
 */
#include "game/combat/EnemyRifle.h"

#include "game/combat/EnemyFireLevers.h"
#include "game/combat/MissionHooks.h"
#include "game/combat/WeaponEffects.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/core/PhysicsLayers.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/damage/LeanCollider.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/props/PropHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace game {
namespace {

using engine::Vec3;

// Closer than this the shot goes straight at the sighting.
constexpr float kPointBlank = 2.5f;

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

void EnemyRifle::OnUpdate() {
  // shooting marks the wait between shots. Clearing it here first lets the Fire below shoot in
  // this same frame.
  if (shootStartTime + fireRate < Now()) shooting = false;
  // With burstShots 4 and randShotsAmt 2 the burst goes on while shotsFired is below 6.
  if (!doneShooting && shotsFired < burstShots + randShotsAmt && EngagingValidTarget()) {
    Fire();
    if (!randBurstState) {
      // Rolled once per burst, since randBurstState stays set until the burst ends; randomShots of
      // 0 or 1 adds nothing.
      randShotsAmt = randomShots > 1 ? engine::Random::Range(0, randomShots) : 0;
      randBurstState = true;
    }
  } else {
    // Ends the burst, and repeats harmlessly while idle. doneShooting then blocks the branch above
    // until a shot is fired through Fire.
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
  }
}

void EnemyRifle::Fire() {
  // Returns before any burst state changes, so a burst that was running can go on once the hold is
  // lifted.
  if (EnemyFireLevers::Of(gameObject().engine()).holdFire) return;
  if (shooting) {
    // A call that finds the wait over only clears the flag; the next call shoots.
    if (shootStartTime + fireRate < Now()) shooting = false;
    return;
  }
  FireOneShot();
  shootStartTime = Now();
  shooting = true;
  doneShooting = false;
}

Vec3 EnemyRifle::AimPoint() const {
  Vec3 sighting = Sighting();
  if (Vec3::Distance(transform().position(), sighting) <= kPointBlank) return sighting;
  float x = engine::Random::Range(-inaccuracy, inaccuracy);
  float y = engine::Random::Range(-inaccuracy, inaccuracy);
  float z = engine::Random::Range(-inaccuracy, inaccuracy);
  // Each axis is jittered separately: an inaccuracy of 0.5 moves the point at most 0.5 per axis,
  // about 0.87 in all.
  Vec3 aim = sighting + Vec3{x, y, z};
  if (FightsSoldier()) return aim;
  // A crouched or prone player is aimed at without the eye height added below, which would send
  // the shot over him.
  const kit::PlayerBody* body = FPSWalker.Get();
  if (body && (body->crouched || body->prone)) return aim;
  engine::SceneObject* up = TargetUpObject();
  return aim + (up ? up->transform().up() : Vec3::Up()) * TargetEyeHeight();
}

void EnemyRifle::FireOneShot() {
  targetPos = AimPoint();
  rayOrigin = transform().position() + Vec3{0, EyeHeight(), 0};
  Vec3 to = targetPos - rayOrigin;
  float length = to.Length();
  // Guards the division: when the aim point coincides with the origin, the shot goes straight
  // ahead.
  targetDir = length > 1e-6f ? to / length : transform().forward();
  WeaponEffects* effects = WeaponEffectsComponent.Get();
  if (muzzleFlash && effects) effects->BulletTracers(targetDir, muzzleFlash->transform().position(), -3, 0, false);
  hitObject = false;
  hits.clear();
  if (engine::PhysicsWorld::Of(gameObject().engine())) {
    // The ray is only as long as the way to the aim point, so nothing beyond that point is hit.
    hits = engine::Physics::RaycastAll(rayOrigin, targetDir, length, RayMask(), engine::QueryTriggerInteraction::Ignore);
  }
  // The nearest that is not this shooter: a shot does not go through a wall.
  const engine::RaycastHit* chosen = nullptr;
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* collider = hit.collider.Get();
    if (!collider || collider->transform().IsChildOf(transform())) continue;
    if (!chosen || hit.distance < chosen->distance) chosen = &hit;
  }
  if (chosen) {
    const engine::RaycastHit& hit = *chosen;
    // Not null here, because the loop passes over hits without a collider.
    engine::Collider* collider = hit.collider.Get();
    hitObject = true;
    if (engine::Rigidbody* body = hit.rigidbody.Get()) {
      // Dividing by the step makes the push over one step independent of its length: at 0.02 s a
      // force of 20 becomes 10, and 10 times 0.02 is 0.2, which is force / 100.
      body->AddForceAtPosition(targetDir * (force / (engine::Time::fixedDeltaTime() * 100)), hit.point,
                               engine::ForceMode::Force);
    }
    const int layer = collider->gameObject().layer;
    // Shots that hit the player show no impact.
    if (effects && layer != kit::layers::kPlayer && layer != kit::layers::kPlayerSecond) {
      effects->ImpactEffects(collider, hit.point, true, isMeleeAttack, hit.normal);
    }
    // Must be set before Dispatch, which reads it. The default damage of 10 gives between 10 and
    // 20.
    damageAmt = engine::Random::Range(damage, 2 * damage);
    Dispatch(collider->gameObject());
  }
  PlayShotSound();
  // Arms the flash for OnLateUpdate, which clears the flag when it shows it.
  mFlashState = true;
  ++shotsFired;
  SetEnabled(true);
}

// By default a global switch decides; it gates the player's first layer only, not the second.
bool EnemyRifle::PlayerLayerHurts() const { return GameConstantsLocal::ApplyDamage; }

// The result says that a player controller was found on the hit object, not how much health it
// lost.
bool EnemyRifle::HurtPlayer(engine::SceneObject& hit, bool indicator) {
  auto* player = hit.GetComponent<kit::PlayerController>();
  if (!player) return false;
  kit::DamageInfo shot;
  shot.amount = damageAmt;
  shot.attackerPosition = transform().position();
  shot.attacker = &transform();
  shot.isMeleeAttack = isMeleeAttack;
  player->TakeDamage(shot);
  if (!indicator) return true;
  // The hook is optional; an unset one just leaves the indicator dark.
  const auto& light = MissionHooks::Of(gameObject().engine()).setEnemyDisplayIndicator;
  if (light) light(gameObject());
  return true;
}

bool EnemyRifle::HurtLean(engine::SceneObject& hit) {
  auto* lean = hit.GetComponent<kit::LeanCollider>();
  if (lean) lean->TakeDamage(damageAmt);
  return lean != nullptr;
}

void EnemyRifle::Dispatch(engine::SceneObject& hit) {
  kit::DamageInfo shot;
  shot.amount = damageAmt;
  shot.attackerPosition = transform().position();
  shot.attacker = &transform();
  switch (hit.layer) {
    case kit::layers::kProps:
      kit::PropHit::Deliver(hit, shot);
      break;
    case kit::layers::kPlayer:
    case kit::layers::kPlayerSecond: {
      // The second player layer skips the PlayerLayerHurts test, and only the first lights the
      // indicator.
      bool hurt = (hit.layer == kit::layers::kPlayerSecond || PlayerLayerHurts()) && HurtPlayer(hit, hit.layer == kit::layers::kPlayer);
      // HurtLean stands first so that it runs even when the player was already hurt; the other way
      // round, || would skip it.
      hurt = HurtLean(hit) || hurt;
      // One shot counts once, even if the object carries both the controller and the lean
      // collider.
      if (hurt) ++EnemyFireLevers::Of(gameObject().engine()).playerHits;
      break;
    }
    case kit::layers::kCharacters:
      if (auto* receiver = hit.GetComponent<kit::DamageReceiver>()) receiver->TakeDamage(shot);
      if (auto* part = hit.GetComponent<kit::HitLocationReceiver>()) part->TakeDamage(shot);
      break;
    default:
      break;
  }
}

void EnemyRifle::PlayShotSound() {
  engine::AudioSource* source = aSource.Get();
  if (!source) return;
  source->clip = firesnd;
  // A fresh pitch for each shot, between 0.86 and 1 by default, keeps a burst from sounding
  // uniform.
  source->SetPitch(engine::Random::Range(fireFxRandPitch, 1.0f));
  // Every shot as loud, whatever the source's own volume.
  if (source->volume > 0) source->PlayOneShot(firesnd, 0.8f / source->volume);
}

void EnemyRifle::StopCharacter() {
  StopAllSequences();
  SetEnabled(false);
}

void EnemyRifle::ShowFlash(bool shown) {
  if (engine::Renderer* flash = muzzleFlash.Get()) flash->SetEnabled(shown);
}

void EnemyRifle::OnLateUpdate() {
  if (!muzzleFlash) return;
  float elapsed = Now() - shootStartTime;
  // The flash may light during the first third of the spacing, about 0.032 s at the default
  // fireRate of 0.097.
  if (elapsed < 0.33f * fireRate) {
    if (mFlashState && FlashAllowed()) {
      ShowFlash(true);
      mFlashState = false;
    }
  } else if (!mFlashState || !FlashAllowed()) {
    ShowFlash(false);
  }
}

}  // namespace game
