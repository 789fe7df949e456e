#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vec3.h"
#include "platform/particles/Particle.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace kit {
class EnemyAI;
class PlayerBody;
class Weapon;
class WeaponInventory;
}  // namespace kit

namespace game {

// What every shot of a level shows and sounds like: the impact burst and sound by the
// surface's tag, bullet marks, tracers (bubbles under water) and explosions. It lives on
// the player's weapon object; a loud shot of the heavier guns landing near enemies also
// sets them on the player.
class WeaponEffects : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponEffects)
 public:
  engine::Ref<kit::WeaponInventory> PlayerWeaponsComponent;
  engine::Ref<kit::Weapon> WeaponBehaviorComponent;
  engine::Ref<kit::PlayerBody> FPSWalkerComponent;
  engine::Ref<engine::SceneObject> weaponObj;
  engine::Ref<engine::SceneObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact,
      stoneImpact;
  engine::Ref<engine::SceneObject> explosion;
  engine::Ref<engine::SceneObject> explosionObj;
  engine::Ref<engine::SceneObject> impactObj;
  engine::Ref<engine::ParticleSystem> npcTracerParticles;
  engine::Ref<engine::ParticleSystem> playerTracerParticles;
  engine::Ref<engine::ParticleSystem> bubbleParticles;
  std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
  std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
  int markObjID = 0;
  std::vector<engine::AudioClipPtr> defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
      glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
  std::vector<engine::AudioClipPtr> defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
      fleshImpactSoundsMelee, stoneImpactSoundsMelee;
  engine::AudioClipPtr hitSound;
  float hitVolumeAmt = 1;
  engine::Ref<engine::ParticleSystem> partSys;
  engine::Ref<engine::ParticleSystem> tracerParticles;
  std::vector<engine::Particle> activeParticles;
  int numParticlesAlive = 0;
  bool rotateParticle = false;
  float randvel = 0;

  void OnStart() override;

  bool ImpactEffects(engine::Collider* hitcol, engine::Vec3 hitPoint, bool NpcAttack, bool meleeAttack,
                     engine::Vec3 rayNormal);
  void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack);
  void BulletTracers(engine::Vec3 direction, engine::Vec3 position, float tracerDist, float tracerDistSwim,
                     bool isPlayer);
  void ExplosionEffect(engine::Vec3 position);
  void EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, engine::Vec3 direction);
  void ActiveNearestEnemy(engine::Vec3 bulletHitPoint, bool bulletHitEnemy);
  void CheckNearestEnemyAndActivate(engine::Vec3 bulletHitPoint);
  engine::Sequence WaitForShooting(engine::Ref<kit::EnemyAI> enemy);

  // The surface a tag stands for, as the impact table has it (for tests and tools).
  struct Surface {
    engine::Ref<engine::SceneObject> WeaponEffects::*impact;
    bool rotate;
    std::vector<engine::AudioClipPtr> WeaponEffects::*sounds;
    std::vector<engine::AudioClipPtr> WeaponEffects::*meleeSounds;
  };
  static Surface SurfaceOf(const std::string& tag);
  // The volume of an impact sound.
  float ImpactVolume(bool NpcAttack) const;
  // The mark list a hit on `tag` draws from, and whether a hit there gets a mark.
  const std::vector<int>& MarkList(const std::string& tag, bool meleeAttack) const;
  static bool TakesMark(const engine::SceneObject& object);

 private:
  void Burst(engine::ParticleSystem& system);
};

}  // namespace game
