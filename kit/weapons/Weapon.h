#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class AudioSource;
class Image;
class Slider;
}  // namespace engine

namespace kit {

class CameraController;
class PlayerController;
class PlayerWeaponHitHandler;
class WeaponInventory;

// One weapon of the player's inventory, on its own object below the inventory; only
// the weapon in hand is active. It fires hitscan shots from the player's view (or
// throws, with a grenade thrower beside it), keeps its magazine, zooms, and takes the
// garage's upgrades each time it comes out (the levels are the game's, KitHooks).
class Weapon : public engine::Behaviour {
  ENGINE_COMPONENT(Weapon)
 public:
  std::string gunName;
  bool carried = false;

  float range = 100;
  float damage = 20;
  // Push given to a physics body that is hit.
  float force = 2;
  // Seconds between two shots.
  float fireRate = 0.1f;
  // Largest angle a projectile strays from the view, degrees (while zoomed: zoomSpread).
  float spread = 1;
  float zoomSpread = 0;
  int projectilesPerShot = 1;
  // One shot per press; otherwise it fires while the trigger is held.
  bool semiAuto = false;
  bool melee = false;
  // Layers shots hit; the player's own (11, 20) are left out.
  int hitMask = 0;

  int roundsLeft = 30;
  int clipSize = 30;
  // Rounds loaded per reload; a reload repeats until the clip is full.
  int reloadAmount = 30;
  float reloadTime = 1.5f;

  // Field of view while zoomed; 0 for a weapon that does not zoom. A sniper zooms to
  // the extra-zoom slider's value instead and shows the scope overlay.
  float zoomFieldOfView = 40;
  bool sniper = false;
  int sniperIndex = 0;
  engine::Ref<engine::Slider> extraZoomSlider;
  engine::Ref<engine::Image> scopeOverlay;
  // Sprites of the overlay; scopePicture says which shows.
  std::vector<std::string> scopePictures;
  int scopePicture = 0;

  bool silentShot = false;
  engine::Ref<engine::SceneObject> silencer;
  // The plain and the silenced shot; fireSound is the one in use.
  std::vector<engine::AudioClipPtr> fireSounds;
  engine::AudioClipPtr fireSound;
  engine::AudioClipPtr reloadSound;
  // Heard when the trigger is pulled on an empty clip.
  engine::AudioClipPtr emptySound;
  // The source on this object when empty.
  engine::Ref<engine::AudioSource> audioSource;

  // Follows the camera controller's view.
  bool thirdPersonView = false;
  // Tracers start this far along the shot from the view (under water: tracerDistSwim).
  float tracerDist = 1.5f;
  float tracerDistSwim = 0.5f;

  // The bullet camera: this weapon may start it, with a copy of this template.
  bool enableSlowMotionEffect = false;
  engine::Ref<engine::SceneObject> slowMotionBullet;

  // Found on the parents when empty.
  engine::Ref<PlayerController> player;
  engine::Ref<CameraController> cameraController;
  engine::Ref<PlayerWeaponHitHandler> hitHandler;

  // State.
  bool reloading = false;
  bool zoomed = false;
  int shotsFired = 0;

  // Seconds after coming out until the upgrades apply.
  static constexpr double kUpgradeDelay = 0.5;

  Weapon();

  void OnStart() override;
  void OnUpdate() override;

  // Ready to fire now: raised, not reloading, rounds in the clip, the fire rate allows.
  bool CanFire() const;
  // One pull of the trigger; an empty clip starts a reload instead. True when it fired.
  bool Fire();
  void Reload();
  void SetZoom(bool zoom);
  // The garage's upgrades (sniper table, range, magazine) from the values it had before
  // the first time, so coming out again does not add them twice.
  void ApplyUpgrades();
  // Shows or hides the silencer and picks the shot sound by the silent-shot flag.
  void ApplySilencer();

  WeaponInventory* inventory() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Wheel notches from the widest to the narrowest extra zoom.
  static constexpr int kExtraZoomSteps = 5;
  void StepExtraZoom(int steps);
  struct Build {
    float range = 0;
    int roundsLeft = 0;
    int clipSize = 0;
    int reloadAmount = 0;
  };

  void FindParts();
  void ReadControls();
  void Shoot();
  // The clip of that name, once, on each model below the weapon that has it (recoil,
  // magazine change).
  void PlayModelClip(std::string_view clip, float seconds = 0);
  void CastProjectile(engine::Vec3 origin, engine::Vec3 direction);
  engine::Vec3 Stray(engine::Vec3 direction) const;
  void ShowZoom(bool zoom);
  void PlayOneShot(const engine::AudioClipPtr& clip);
  void DryClick();
  engine::Sequence ReloadSequence();
  engine::Sequence UpgradeLater();

  Build build_;
  bool buildKnown_ = false;
  double nextFireTime_ = 0;
  double nextEmptyClick_ = 0;
  bool zoomToggled_ = false;
};

}  // namespace kit
