/*
 * Runs one gun, knife or grenade in the player's hands: input, firing, reloading, zoom and
 * upgrades. Each update reads the controls and passes them on to Reload, SetZoom and Fire. Fire
 * asks CanFire, spends a round, then either throws a grenade or casts rays whose hits go to the
 * PlayerWeaponHitHandler. The reloading flag ties these together: while the reload sequence runs,
 * firing and zooming are refused. Disabling the weapon stops its sequences and resets that state.
 */
#include "kit/weapons/Weapon.h"

#include <algorithm>
#include <utility>

#include "kit/core/PhysicsLayers.h"
#include "kit/contract/KitHooks.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/FragGrenadeThrower.h"
#include "kit/weapons/PlayerWeaponHitHandler.h"
#include "kit/weapons/SniperTable.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace kit {

using engine::Vec3;

namespace {
// Scaled clock readings are whole microseconds; a shot due within this is due.
constexpr double kTimeSlack = 1e-6;
constexpr int kMaxMagazineLevel = 5;
// Range a sniper gains for each range upgrade level.
constexpr float kRangePerLevel = 10;
}  // namespace

ENGINE_DEFINE_COMPONENT(Weapon, engine::Behaviour)

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
  t.Field("gunName", &Weapon::gunName)
      .Field("carried", &Weapon::carried)
      .Field("range", &Weapon::range)
      .Field("damage", &Weapon::damage)
      .Field("force", &Weapon::force)
      .Field("fireRate", &Weapon::fireRate)
      .Field("spread", &Weapon::spread)
      .Field("zoomSpread", &Weapon::zoomSpread)
      .Field("projectilesPerShot", &Weapon::projectilesPerShot)
      .Field("semiAuto", &Weapon::semiAuto)
      .Field("melee", &Weapon::melee)
      .Field("hitMask", &Weapon::hitMask)
      .Field("roundsLeft", &Weapon::roundsLeft)
      .Field("clipSize", &Weapon::clipSize)
      .Field("reloadAmount", &Weapon::reloadAmount)
      .Field("reloadTime", &Weapon::reloadTime)
      .Field("zoomFieldOfView", &Weapon::zoomFieldOfView)
      .Field("sniper", &Weapon::sniper)
      .Field("sniperIndex", &Weapon::sniperIndex)
      .Field("extraZoomSlider", &Weapon::extraZoomSlider)
      .Field("scopeOverlay", &Weapon::scopeOverlay)
      .Field("scopePictures", &Weapon::scopePictures)
      .Field("scopePicture", &Weapon::scopePicture)
      .Field("silentShot", &Weapon::silentShot)
      .Field("silencer", &Weapon::silencer)
      .Field("fireSounds", &Weapon::fireSounds)
      .Field("fireSound", &Weapon::fireSound)
      .Field("reloadSound", &Weapon::reloadSound)
      .Field("emptySound", &Weapon::emptySound)
      .Field("audioSource", &Weapon::audioSource)
      .Field("thirdPersonView", &Weapon::thirdPersonView)
      .Field("tracerDist", &Weapon::tracerDist)
      .Field("tracerDistSwim", &Weapon::tracerDistSwim)
      .Field("enableSlowMotionEffect", &Weapon::enableSlowMotionEffect)
      .Field("slowMotionBullet", &Weapon::slowMotionBullet)
      .Field("player", &Weapon::player)
      .Field("cameraController", &Weapon::cameraController)
      .Field("hitHandler", &Weapon::hitHandler)
      .Field("reloading", &Weapon::reloading)
      .Field("zoomed", &Weapon::zoomed)
      .Field("shotsFired", &Weapon::shotsFired);
  t.Op("Fire", &Weapon::Fire)
      .Op("Reload", &Weapon::Reload)
      .Op("SetZoom", &Weapon::SetZoom)
      .Op("ApplyUpgrades", &Weapon::ApplyUpgrades)
      .Op("ApplySilencer", &Weapon::ApplySilencer);
}

// By default a shot can hit every layer but the player's own two, since the ray starts at the
// player's view.
Weapon::Weapon() : hitMask(~engine::LayerMask::Of({layers::kPlayer, layers::kPlayerSecond})) {}

// Runs at each enabling, so ApplyUpgrades must bear being repeated; it starts from the stored
// build values for that reason.
void Weapon::OnEnable() { StartSequence("upgrades", UpgradeLater()); }

void Weapon::OnDisable() {
  StopSequence("upgrades");
  StopSequence("reload");
  // The stopped sequence never reaches the line that clears this flag. Left set, it would block
  // both firing and any new reload.
  reloading = false;
  zoomToggled_ = false;
  if (zoomed) ShowZoom(false);
}

void Weapon::OnStart() {
  FindParts();
  if (sniper && !zoomed) ShowZoom(false);  // the scope shows only once zoomed
  const auto& missionScene = KitHooks::Of(gameObject()).missionScene;
  // In a mission the silencer decides the sound; elsewhere the first of the list is used, and only
  // when no sound was set.
  if (missionScene && missionScene()) {
    ApplySilencer();
  } else if (!fireSound && !fireSounds.empty()) {
    fireSound = fireSounds.front();
  }
}

// Called at start, on each update and before each shot, so a reference that is still empty gets
// another try. Those already set are kept.
void Weapon::FindParts() {
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  if (!cameraController) cameraController = gameObject().GetComponentInParent<CameraController>();
  if (!cameraController && player) cameraController = player->cameraController;
  if (!hitHandler) hitHandler = gameObject().GetComponentInParent<PlayerWeaponHitHandler>();
}

void Weapon::PlayOneShot(const engine::AudioClipPtr& clip) {
  engine::AudioSource* source = audioSource ? audioSource.Get() : GetComponent<engine::AudioSource>();
  if (source && clip) source->PlayOneShot(clip);
}

void Weapon::PlayModelClip(std::string_view clip, float seconds) {
  // The gun and any hands holding it below the weapon move together.
  for (auto* model : gameObject().GetComponentsInChildren<engine::ModelRenderer>()) model->PlayOnce(clip, seconds);
}

WeaponInventory* Weapon::inventory() const { return gameObject().GetComponentInParent<WeaponInventory>(); }

engine::Sequence Weapon::UpgradeLater() {
  co_await engine::WaitForSeconds{kUpgradeDelay};
  ApplyUpgrades();
}

void Weapon::ApplyUpgrades() {
  // The values the gun was built with are kept once, before the first change. Without them a
  // second run would add the upgrades on top of the upgraded values.
  if (!buildKnown_) build_ = {range, roundsLeft, clipSize, reloadAmount};
  buildKnown_ = true;
  std::optional<SniperSettings> row = sniper ? SniperSettings::ForIndex(sniperIndex) : std::nullopt;
  Build base = build_;
  if (row) base = {row->range, row->rounds, row->rounds, row->rounds};
  if (sniper && extraZoomSlider) {
    if (row) {
      extraZoomSlider->min = row->extraZoomMin;
      extraZoomSlider->max = row->extraZoomMax;
    }
    // The slider starts at its upper end, the widest field of view and so the weakest zoom.
    extraZoomSlider->SetValue(extraZoomSlider->max);
  }
  const KitHooks& hooks = KitHooks::Of(gameObject());
  range = base.range;
  // Only snipers gain range, and a negative level counts as 0. Level 3 adds 30.
  if (sniper && hooks.rangeUpgradeLevel)
    range += kRangePerLevel * static_cast<float>(std::max(hooks.rangeUpgradeLevel(*this), 0));

  int level = hooks.magazineUpgradeLevel ? hooks.magazineUpgradeLevel(*this) : 0;
  // A level out of range counts as no upgrade; it is not cut down to the highest one, so 6 gives 0
  // and not 5.
  if (level < 1 || level > kMaxMagazineLevel) level = 0;
  // Needed below for the growth of the clip. A clip of 30 with 12 rounds at level 2 becomes 32
  // with 14; on a second run the clip does not grow, so no rounds are added.
  int clipBefore = clipSize;
  clipSize = base.clipSize + level;
  reloadAmount = base.reloadAmount + level;
  // A sniper's table refills it; any other gun only gains the rounds its clip grew by.
  roundsLeft = row ? base.roundsLeft + level : std::max(roundsLeft + clipSize - clipBefore, 0);
  // The slider was moved above, so a zoomed camera needs the new field of view.
  if (zoomed) ShowZoom(true);
}

void Weapon::ApplySilencer() {
  if (gunName == "Knife" || gunName == "Frag Grenade") return;
  if (silencer) silencer->SetActive(silentShot);
  size_t which = silentShot ? 1 : 0;
  // The second sound is the silenced one. A gun without a sound at that index keeps the one it
  // has.
  if (which < fireSounds.size()) fireSound = fireSounds[which];
}

// Changes nothing, so it can be asked at any time. Melee weapons skip the ammunition check, and
// without an inventory there is no switch to wait for.
bool Weapon::CanFire() const {
  if (!isActiveAndEnabled() || reloading) return false;
  if (player && player->dead) return false;
  if (WeaponInventory* inv = inventory(); inv && inv->switching) return false;
  if (!melee && roundsLeft <= 0) return false;
  return engine::Time::time() + kTimeSlack >= nextFireTime_;
}

bool Weapon::Fire() {
  FindParts();
  if (!CanFire()) {
    // Any refusal with an empty clip gets here, even during a reload or between shots; DryClick
    // and Reload check for themselves whether they may act.
    if (!melee && roundsLeft <= 0) {
      DryClick();
      Reload();
    }
    return false;
  }
  // Counted from now and not from the previous due time, so a late shot is not made up for by a
  // faster one.
  nextFireTime_ = engine::Time::time() + fireRate;
  // MuzzleFlash and ShellEjector watch this count, so it must go up exactly once per shot, however
  // many projectiles leave.
  ++shotsFired;
  if (!melee) --roundsLeft;
  PlayOneShot(fireSound);
  PlayModelClip("fire");
  Vec3 origin = cameraController ? cameraController->viewPosition() : transform().position();
  Vec3 direction = cameraController ? cameraController->viewDirection() : transform().forward();
  if (auto* thrower = GetComponent<FragGrenadeThrower>()) {
    thrower->Throw(origin, direction);
  } else {
    int projectiles = melee ? 1 : std::max(projectilesPerShot, 1);
    // Each projectile strays on its own, which spreads a shotgun's pellets; a melee strike goes
    // straight along the view.
    for (int i = 0; i < projectiles; ++i) CastProjectile(origin, melee ? direction : Stray(direction));
  }
  // The last round starts the reload at once, without waiting for another pull of the trigger.
  if (!melee && roundsLeft <= 0) Reload();
  return true;
}

void Weapon::DryClick() {
  // A held trigger clicks at a pace, not every frame.
  constexpr double kClickGap = 0.25;
  double now = engine::Time::time();
  if (!emptySound || !isActiveAndEnabled() || now < nextEmptyClick_) return;
  // A gun with a fire rate of 0.1 clicks every 0.25 seconds, one with 0.8 every 0.8.
  nextEmptyClick_ = now + std::max<double>(fireRate, kClickGap);
  PlayOneShot(emptySound);
}

Vec3 Weapon::Stray(Vec3 direction) const {
  float angle = zoomed ? zoomSpread : spread;
  if (angle <= 0) return direction;
  // Pitch and yaw are drawn separately, so shots fill a square around the aim and not a circle:
  // with an angle of 2 a corner lies about 2.8 away.
  float pitch = engine::Random::Range(-angle, angle);
  float yaw = engine::Random::Range(-angle, angle);
  // The deviation is applied in the view's frame: forward is first turned by the small angles,
  // then into the aimed direction.
  return engine::Quat::LookRotation(direction) * engine::Quat::Euler({pitch, yaw, 0}) * Vec3::Forward();
}

// Finds what one projectile strikes. Only the nearest solid collider is hit; nothing behind it is
// touched.
void Weapon::CastProjectile(Vec3 origin, Vec3 direction) {
  const auto& tracer = KitHooks::Of(gameObject()).bulletTracer;
  if (!melee && tracer) tracer(direction, origin, tracerDist, tracerDistSwim, true);
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(gameObject().engine());
  if (!world) return;
  // Triggers are included because water surfaces are triggers and would otherwise go unnoticed.
  std::vector<engine::RaycastHit> hits =
      world->RaycastAll(origin, direction, range, hitMask, engine::QueryTriggerInteraction::Collide);
  // The loop below stops at the first solid hit, so it depends on the hits being nearest first.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  PlayerWeaponHitHandler* handler = hitHandler.Get();
  // Other trigger volumes are passed through; a water surface splashes and the shot
  // goes on below it (the second cast).
  const engine::RaycastHit* water = nullptr;
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* c = hit.collider.Get();
    if (!c) continue;
    if (c->isTrigger) {
      // Only the first water surface counts. The pointer refers into hits, which must not change
      // from here on.
      if (!water && c->gameObject().CompareTag("Water")) water = &hit;
      continue;
    }
    if (!handler) return;
    // The surface is reported before the target, in the order the shot meets them.
    if (water) handler->OnHit(*water, direction, false);
    handler->OnHit(hit, direction, water != nullptr);
    return;
  }
  // Nothing solid lay within range below the surface, but the splash is still due.
  if (water && handler) handler->OnHit(*water, direction, false);
}

void Weapon::Reload() {
  if (melee || reloading || roundsLeft >= clipSize || !isActiveAndEnabled()) return;
  reloading = true;
  // Clearing the toggle keeps the zoom from coming back by itself after the reload; a held zoom
  // button does bring it back.
  zoomToggled_ = false;
  if (zoomed) ShowZoom(false);
  PlayOneShot(reloadSound);
  StartSequence("reload", ReloadSequence());
}

// Loads in steps until the clip is full. With 5 of 8 rounds and an amount of 1 it takes three
// waits of reloadTime; with an amount of 8 it takes one, and min keeps the result at 8.
engine::Sequence Weapon::ReloadSequence() {
  while (roundsLeft < clipSize) {
    PlayModelClip("reload", reloadTime);
    co_await engine::WaitForSeconds{reloadTime};
    // An amount of 0 or less fills the whole clip; otherwise the loop would never end.
    roundsLeft = std::min(clipSize, roundsLeft + (reloadAmount > 0 ? reloadAmount : clipSize));
  }
  reloading = false;
}

void Weapon::SetZoom(bool zoom) {
  // Zooming in can be refused, zooming out cannot. A gun other than a sniper needs a field of view
  // of its own to zoom.
  if (zoom && (melee || reloading || (!sniper && zoomFieldOfView <= 0))) return;
  if (!zoom) zoomToggled_ = false;
  ShowZoom(zoom);
}

// Applies a zoom state to camera, scope and slider without asking whether it is allowed; SetZoom
// does that. Calling it again while zoomed just refreshes the field of view.
void Weapon::ShowZoom(bool zoom) {
  zoomed = zoom;
  if (cameraController) {
    float fov = sniper && extraZoomSlider ? extraZoomSlider->value() : zoomFieldOfView;
    cameraController->SetZoom(zoom ? fov : 0);
  }
  if (!sniper) return;
  if (scopeOverlay) {
    // An index outside the list leaves the overlay with the picture it has.
    if (zoom && scopePicture >= 0 && static_cast<size_t>(scopePicture) < scopePictures.size()) {
      scopeOverlay->sprite = scopePictures[static_cast<size_t>(scopePicture)];
    }
    scopeOverlay->gameObject().SetActive(zoom);
  }
  if (extraZoomSlider) extraZoomSlider->gameObject().SetActive(zoom);
}

void Weapon::ReadControls() {
  PlayerController* p = player.Get();
  if (!p || !p->input || p->dead) return;
  InputComponent& in = *p->input;
  thirdPersonView = cameraController && cameraController->thirdPerson;
  // Presses are taken by exchange, so each one acts once even though this runs every frame. Reload
  // comes first, so a trigger pull in the same frame already finds the weapon reloading.
  if (std::exchange(in.reloadPress, false)) Reload();
  if (std::exchange(in.zoomPress, false)) zoomToggled_ = !zoomToggled_;
  // Nobody looks through a scope from behind the player.
  if (thirdPersonView) zoomToggled_ = false;
  WeaponInventory* inv = inventory();
  // Worked out anew each frame, so a reload, a weapon switch or a change to third person ends the
  // zoom without further code.
  bool wantZoom = (zoomToggled_ || in.zoomHold) && !thirdPersonView && !reloading && !(inv && inv->switching);
  if (wantZoom != zoomed) {
    SetZoom(wantZoom);
  } else if (zoomed && sniper) {
    StepExtraZoom(std::exchange(in.zoomStep, 0));
    ShowZoom(true);  // the extra-zoom slider may have moved
  }
  // Taken before the test, so the press is used up even when Fire refuses. A semi-automatic gun
  // needs a new press for each shot; others also fire while the button is held.
  bool pull = std::exchange(in.firePress, false);
  if (pull || (!semiAuto && in.fireHold)) Fire();
}

void Weapon::StepExtraZoom(int steps) {
  engine::Slider* slider = extraZoomSlider.Get();
  if (!slider || steps == 0) return;
  // Zooming in narrows the field of view: the slider's value goes down.
  float step = (slider->max - slider->min) / kExtraZoomSteps;
  // Positive steps zoom in. With a slider from 11 to 20, each step moves it by 9 /
  // kExtraZoomSteps, and the clamp stops it at either end.
  slider->SetValue(std::clamp(slider->value() - static_cast<float>(steps) * step, slider->min, slider->max));
}

// The parts come first, because ReadControls does nothing without a player.
void Weapon::OnUpdate() {
  FindParts();
  ReadControls();
}

}  // namespace kit
