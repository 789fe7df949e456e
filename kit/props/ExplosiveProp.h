#pragma once

#include "kit/contract/Damageable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class Renderer;
}

namespace kit {

// A barrel, a gas tank, a helicopter's body: takes hits until its hit points run out,
// then detonates, once, however many hits follow. After `damageDelay` it shows the
// explosion, hides its mesh and damages everything within `blastRadius`: each
// character's damage receiver, the player, and other props, each once.
//
// Detonation sequence, with the game's hook points (KitHooks):
//   wait damageDelay; explosionEffect; sound; mesh hidden;
//   onDetonationStart; the blast; onDetonated (awaited); destroyed handling.
class ExplosiveProp : public engine::Behaviour, public Damageable {
  ENGINE_COMPONENT(ExplosiveProp)
 public:
  float hitPoints = 10;
  float damageDelay = 0.15f;
  float blastRadius = 6;
  float blastDamage = 120;
  // Push given to bodies in range (ragdolls of the fallen included).
  float blastForce = 8;
  // Layers the blast reaches.
  int blastMask = -1;
  engine::AudioClipPtr explosionSound;
  // Hidden at the explosion; the first renderer on the object when empty.
  engine::Ref<engine::Renderer> mesh;
  // Seconds after the blast until the object is removed; negative keeps it, hidden.
  float removeDelay = -1;
  bool detonated = false;

  // A gunship's body: the game's hooks read these.
  bool isHelicopter = false;
  engine::Ref<engine::SceneObject> heliParticals;
  engine::Ref<engine::SceneObject> destroyedHelicopter;

  void TakeDamage(const DamageInfo& hit) override;
  void TakeDamage(float amount);
  // Starts the detonation now, whatever the hit points; does nothing the second time.
  void Detonate();
  void SetMeshVisible(bool visible);

 private:
  engine::Sequence Detonation();
  void Blast();
  void HandleDestroyed();
};

}  // namespace kit
