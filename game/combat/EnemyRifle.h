#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Renderer.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace kit {
class PlayerBody;
}

namespace game {

class WeaponEffects;

// The hitscan rifle an enemy fires in bursts, shared by the soldier's (NPCAttack) and
// the helicopter gunner's (NPCAttackHeli), which differ only in where they read their
// target, eyes and ray mask and in when a hit on the player counts. Shots are at least
// fireRate apart in scaled time; each casts a ray to a jittered aim point, pushes the
// body it meets, shows the tracer and impact, and hands the damage over by the hit
// object's layer.
class EnemyRifle : public engine::Behaviour {
 public:
  engine::Ref<WeaponEffects> WeaponEffectsComponent;
  engine::Ref<kit::PlayerBody> FPSWalker;
  engine::Ref<engine::SceneObject> playerObj;
  engine::Vec3 targetPos;
  float inaccuracy = 0.5f;
  float fireRate = 0.097f;
  int burstShots = 0;
  int randomShots = 0;
  float force = 20;
  float damage = 10;
  bool isMeleeAttack = false;
  float damageAmt = 0;
  bool doneShooting = true;
  int shotsFired = 0;
  bool randBurstState = false;
  int randShotsAmt = 0;
  bool shooting = false;
  bool mFlashState = false;
  engine::Vec3 rayOrigin;
  engine::Vec3 targetDir;
  std::vector<engine::RaycastHit> hits;
  bool hitObject = false;
  engine::Ref<engine::Renderer> muzzleFlash;
  engine::AudioClipPtr firesnd;
  float fireFxRandPitch = 0.86f;
  engine::Ref<engine::AudioSource> aSource;
  float shootStartTime = 0;

  // One shot if the spacing allows, and the burst runs on from there.
  void Fire();
  void FireOneShot();
  // No more bursts or flashes until the next Fire, which re-enables this.
  void StopCharacter();

  void OnUpdate() override;
  void OnLateUpdate() override;

 protected:
  template <class T>
  static void ReflectRifle(engine::TypeBuilder<T>& t);

  // The owner's target is the player or his lean object (or, for a soldier, another
  // soldier it fights).
  virtual bool EngagingValidTarget() const = 0;
  // The aim point before jitter and where the ray starts.
  virtual engine::Vec3 Sighting() const = 0;
  virtual float EyeHeight() const = 0;
  virtual float TargetEyeHeight() const = 0;
  virtual engine::SceneObject* TargetUpObject() const { return playerObj.Get(); }
  virtual int RayMask() const = 0;
  // Fighting another soldier: jitter, but never raised for a standing player.
  virtual bool FightsSoldier() const { return false; }
  // Whether a hit on the player's layer 11 hurts him and lights the indicator.
  virtual bool PlayerLayerHurts() const;
  virtual bool FlashAllowed() const { return true; }

  engine::Vec3 AimPoint() const;
  void ShowFlash(bool shown);

 private:
  void Dispatch(engine::SceneObject& hit);
  // Each true when there was something there to hurt.
  bool HurtPlayer(engine::SceneObject& hit, bool indicator);
  bool HurtLean(engine::SceneObject& hit);
  void PlayShotSound();
};

template <class T>
void EnemyRifle::ReflectRifle(engine::TypeBuilder<T>& t) {
  t.Field("WeaponEffectsComponent", &T::WeaponEffectsComponent)
      .Field("FPSWalker", &T::FPSWalker)
      .Field("playerObj", &T::playerObj)
      .Field("targetPos", &T::targetPos)
      .Field("inaccuracy", &T::inaccuracy)
      .Field("fireRate", &T::fireRate)
      .Field("burstShots", &T::burstShots)
      .Field("randomShots", &T::randomShots)
      .Field("force", &T::force)
      .Field("damage", &T::damage)
      .Field("isMeleeAttack", &T::isMeleeAttack)
      .Field("damageAmt", &T::damageAmt)
      .Field("doneShooting", &T::doneShooting)
      .Field("shotsFired", &T::shotsFired)
      .Field("randBurstState", &T::randBurstState)
      .Field("randShotsAmt", &T::randShotsAmt)
      .Field("shooting", &T::shooting)
      .Field("mFlashState", &T::mFlashState)
      .Field("rayOrigin", &T::rayOrigin)
      .Field("targetDir", &T::targetDir)
      .Field("hitObject", &T::hitObject)
      .Field("muzzleFlash", &T::muzzleFlash)
      .Field("firesnd", &T::firesnd)
      .Field("fireFxRandPitch", &T::fireFxRandPitch)
      .Field("aSource", &T::aSource)
      .Field("shootStartTime", &T::shootStartTime);
  t.Op("Fire", &T::Fire).Op("StopCharacter", &T::StopCharacter);
}

}  // namespace game
