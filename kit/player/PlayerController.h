#pragma once

#include "kit/contract/Damageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace engine {
class Image;
class Transform;
}

namespace kit {

class CameraController;
class InputComponent;
class PlayerBody;

// The player: hit points, the pause flag, the hit marker and death, and the hub that
// hands each frame's controls to the view and the body. Its object is tagged "Player"
// on layer 11; the weapon inventory reads the same input component by itself.
class PlayerController : public engine::Behaviour, public Damageable {
  ENGINE_COMPONENT(PlayerController)
 public:
  float maxHitPoints = 100;
  float hitPoints = 100;
  // Controls are not read from the devices while set (a panel is up, the level ended);
  // what the mission writes into the input component still drives the player.
  bool paused = false;
  bool dead = false;

  engine::Ref<InputComponent> input;
  engine::Ref<CameraController> cameraController;
  // The object that carries the weapon inventory (kit/weapons reaches it from here).
  engine::Ref<engine::SceneObject> weapons;
  engine::Ref<PlayerBody> body;

  // Shown while the player is in play only: not over a panel, nor once he is down.
  engine::Ref<engine::SceneObject> crosshair;
  // Shown for hitMarkerTime real seconds after each hit the player lands, while in play.
  engine::Ref<engine::SceneObject> hitMarker;
  float hitMarkerTime = 0.25f;
  // Darkens the screen on death over fadeTime seconds, then goes a second later.
  engine::Ref<engine::Image> fadeImage;
  float fadeTime = 1.5f;

  // Run once when the fade-out after death is complete, before the game's hook
  // (KitHooks::playerDeathFaded).
  engine::SceneEvent onDeath;

  // Who hurt the player last, and whether it was in melee.
  engine::Ref<engine::SceneObject> lastAttacker;
  bool lastHitMelee = false;
  // Hits the player's shots have landed since he was made.
  int hitsLanded = 0;

  void OnStart() override;
  void OnUpdate() override;

  // Loses the hit's amount; at none left the player dies, once. Reads the attacker and
  // the melee flag besides.
  void TakeDamage(const DamageInfo& hit) override;
  // The hit-time update: the player's shot landed.
  void HitMarker();
  bool hitMarkerShown() const;
  // Controls reach him and the screen shows his view: alive, not paused, the clock
  // running, no other camera drawn over his. While he is, he asks the window for the
  // mouse each frame to turn the view.
  bool inPlay() const;

 private:
  void Die();
  engine::Sequence DeathFade();
  void SetFadeAlpha(float alpha);

  double hitMarkerUntil_ = -1;
  bool clearedForPause_ = false;
};

}  // namespace kit
