/*
 * Shows and sounds the results of shots by moving shared effect objects and spawning pooled
 * decals. ImpactEffects maps the collider's tag to a Surface, places that surface's effect at the
 * hit, emits its particles, plays a clip and may alert enemies, while BulletMarks separately fixes
 * a decal to the hit object. BulletTracers and ExplosionEffect emit from systems of their own.
 * Particle steering uses activeParticles as scratch space. The cached current weapon is refreshed
 * by OnStart and ImpactEffects, and BulletTracers only reads it. rotateParticle must be set before
 * EmitRotatedParticle runs, since it decides whether new particles are redirected.
 */
#include "game/combat/WeaponEffects.h"

#include <algorithm>
#include <cmath>

#include "kit/core/PhysicsLayers.h"
#include "kit/ai/EnemyAI.h"
#include "kit/effects/EffectsPool.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/PositionalSoundPlayer.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr size_t kParticleBuffer = 256;
// Inventory positions of the guns loud enough to give the player away.
constexpr int kFirstLoudGun = 7;
// Both bounds are inclusive, so positions 7 to 12 count as loud.
constexpr int kLastLoudGun = 12;
// Measured from the point of impact, not from the shooter; an enemy at exactly 20 is left out.
constexpr float kAlertRadius = 20;
// Metres a bullet mark sits off the surface it marks.
constexpr float kMarkLift = 0.004f;
// Written over an alerted enemy's listen and attack ranges at once, and over its shoot range after
// a delay.
constexpr float kAlertedRange = 1000;

// The emission rate doubles as the number of particles in one burst, rounded to the nearest whole:
// 12.6 gives 13.
int BurstSize(const engine::ParticleSystem& system) { return static_cast<int>(std::lround(system.emissionRate)); }

// The turn that carries `from` onto `to`.
Quat FromTo(Vec3 from, Vec3 to) {
  from = from.Normalized();
  to = to.Normalized();
  Vec3 axis = Vec3::Cross(from, to);
  float angle = Vec3::Angle(from, to);
  // Parallel vectors have no usable cross product. Same direction needs no turn; opposite
  // directions need a half turn about any perpendicular axis, so one is built from the x axis, or
  // from up when `from` itself lies close to x and that product would vanish too.
  if (axis.SqrLength() < 1e-12f) {
    if (Vec3::Dot(from, to) > 0) return Quat::Identity();
    axis = std::fabs(from.x) < 0.9f ? Vec3::Cross(from, Vec3::Right()) : Vec3::Cross(from, Vec3::Up());
  }
  return Quat::AngleAxis(angle, axis.Normalized());
}

// Turns both the offset from the pivot and the orientation by the same world-space rotation, so
// the object swings round the pivot as a rigid body. An object sitting on the pivot only spins in
// place.
void RotateAround(engine::Transform& t, Vec3 pivot, Vec3 axis, float degrees) {
  Quat turn = Quat::AngleAxis(degrees, axis);
  t.SetPosition(pivot + turn * (t.position() - pivot));
  t.SetRotation(turn * t.rotation());
}

// Needs non-zero components; a scale of (2, 1, 4) gives (0.5, 1, 0.25).
Vec3 Reciprocal(Vec3 s) { return {1 / s.x, 1 / s.y, 1 / s.z}; }

// The comparison is exact, so a scale of 1.0001 counts as scaled and simply gets a reciprocal
// close to one.
bool IsOne(Vec3 s) { return s.x == 1 && s.y == 1 && s.z == 1; }

}  // namespace

ENGINE_DEFINE_COMPONENT(WeaponEffects, engine::Behaviour)

void WeaponEffects::Reflect(engine::TypeBuilder<WeaponEffects>& t) {
  // The working members partSys, tracerParticles and activeParticles are not registered; they are
  // filled while effects play.
  t.Field("PlayerWeaponsComponent", &WeaponEffects::PlayerWeaponsComponent)
      .Field("WeaponBehaviorComponent", &WeaponEffects::WeaponBehaviorComponent)
      .Field("FPSWalkerComponent", &WeaponEffects::FPSWalkerComponent)
      .Field("weaponObj", &WeaponEffects::weaponObj)
      .Field("dirtImpact", &WeaponEffects::dirtImpact)
      .Field("metalImpact", &WeaponEffects::metalImpact)
      .Field("woodImpact", &WeaponEffects::woodImpact)
      .Field("waterImpact", &WeaponEffects::waterImpact)
      .Field("glassImpact", &WeaponEffects::glassImpact)
      .Field("fleshImpact", &WeaponEffects::fleshImpact)
      .Field("stoneImpact", &WeaponEffects::stoneImpact)
      .Field("explosion", &WeaponEffects::explosion)
      .Field("explosionObj", &WeaponEffects::explosionObj)
      .Field("impactObj", &WeaponEffects::impactObj)
      .Field("npcTracerParticles", &WeaponEffects::npcTracerParticles)
      .Field("playerTracerParticles", &WeaponEffects::playerTracerParticles)
      .Field("bubbleParticles", &WeaponEffects::bubbleParticles)
      .Field("dirtMarksID", &WeaponEffects::dirtMarksID)
      .Field("metalMarksID", &WeaponEffects::metalMarksID)
      .Field("woodMarksID", &WeaponEffects::woodMarksID)
      .Field("glassMarksID", &WeaponEffects::glassMarksID)
      .Field("stoneMarksID", &WeaponEffects::stoneMarksID)
      .Field("dirtMarksMeleeID", &WeaponEffects::dirtMarksMeleeID)
      .Field("metalMarksMeleeID", &WeaponEffects::metalMarksMeleeID)
      .Field("woodMarksMeleeID", &WeaponEffects::woodMarksMeleeID)
      .Field("markObjID", &WeaponEffects::markObjID)
      .Field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds)
      .Field("metalImpactSounds", &WeaponEffects::metalImpactSounds)
      .Field("woodImpactSounds", &WeaponEffects::woodImpactSounds)
      .Field("waterImpactSounds", &WeaponEffects::waterImpactSounds)
      .Field("glassImpactSounds", &WeaponEffects::glassImpactSounds)
      .Field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds)
      .Field("stoneImpactSounds", &WeaponEffects::stoneImpactSounds)
      .Field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee)
      .Field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee)
      .Field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee)
      .Field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee)
      .Field("stoneImpactSoundsMelee", &WeaponEffects::stoneImpactSoundsMelee)
      .Field("hitSound", &WeaponEffects::hitSound)
      .Field("hitVolumeAmt", &WeaponEffects::hitVolumeAmt)
      .Field("numParticlesAlive", &WeaponEffects::numParticlesAlive)
      .Field("rotateParticle", &WeaponEffects::rotateParticle)
      .Field("randvel", &WeaponEffects::randvel);
  t.Op("ExplosionEffect", &WeaponEffects::ExplosionEffect)
      .Op("CheckNearestEnemyAndActivate", &WeaponEffects::CheckNearestEnemyAndActivate);
}

// The inventory is looked for below this object first and above it only if that fails. Every link
// may stay null, so the other methods test these references before using them.
void WeaponEffects::OnStart() {
  weaponObj = &gameObject();
  PlayerWeaponsComponent = gameObject().GetComponentInChildren<kit::WeaponInventory>();
  if (!PlayerWeaponsComponent) PlayerWeaponsComponent = gameObject().GetComponentInParent<kit::WeaponInventory>();
  if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->currentWeapon;
  if (auto* player = gameObject().engine().FindObjectOfType<kit::PlayerController>()) {
    FPSWalkerComponent = player->GetComponent<kit::PlayerBody>();
  }
  // Sized here once; the methods that read particles check the size again, so they also work if
  // called before this has run.
  activeParticles.assign(kParticleBuffer, {});
}

// Returns pointers to members instead of objects, so the table can be static and the caller
// applies it to its own instance with this->*. Glass and water use the same clips for melee and
// bullets. An unlisted or empty tag gets the metal effect without redirected particles, and the
// default sounds.
WeaponEffects::Surface WeaponEffects::SurfaceOf(const std::string& tag) {
  using W = WeaponEffects;
  if (tag == "Wood") return {&W::woodImpact, true, &W::woodImpactSounds, &W::woodImpactSoundsMelee};
  if (tag == "Stone") return {&W::stoneImpact, true, &W::stoneImpactSounds, &W::stoneImpactSoundsMelee};
  if (tag == "Metal") return {&W::metalImpact, true, &W::metalImpactSounds, &W::metalImpactSoundsMelee};
  if (tag == "Dirt") return {&W::dirtImpact, true, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee};
  if (tag == "Flesh") return {&W::fleshImpact, false, &W::fleshImpactSounds, &W::fleshImpactSoundsMelee};
  if (tag == "Glass") return {&W::glassImpact, false, &W::glassImpactSounds, &W::glassImpactSounds};
  if (tag == "Water") return {&W::waterImpact, false, &W::waterImpactSounds, &W::waterImpactSounds};
  return {&W::metalImpact, false, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee};
}

// The order of the tests matters: a weapon firing several projectiles gets 0.2 even when it is
// semi-automatic. Otherwise semi-automatic plays at 1 and automatic at 0.8. NPC hits, melee
// weapons and a missing weapon all play at full volume.
float WeaponEffects::ImpactVolume(bool NpcAttack) const {
  const kit::Weapon* weapon = WeaponBehaviorComponent.Get();
  if (NpcAttack || !weapon || weapon->melee) return 1;
  if (weapon->projectilesPerShot > 1) return 0.2f;
  return weapon->semiAuto ? 1 : 0.8f;
}

bool WeaponEffects::ImpactEffects(engine::Collider* hitcol, Vec3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  Vec3 rayNormal) {
  // The player may have switched guns since the last hit, and ImpactVolume below reads this cached
  // reference.
  if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->currentWeapon;
  // A null collider is allowed and falls through to the default surface.
  const Surface surface = SurfaceOf(hitcol ? hitcol->gameObject().tag : std::string());
  impactObj = this->*surface.impact;
  rotateParticle = surface.rotate;
  const std::vector<engine::AudioClipPtr>& sounds = meleeAttack ? this->*surface.meleeSounds : this->*surface.sounds;
  // An empty list, or one whose first slot is null, leaves hitSound unchanged.
  if (!sounds.empty() && sounds.front()) {
    hitSound = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
  }
  // Only the player's own hits can give the player away.
  if (!NpcAttack) ActiveNearestEnemy(hitPoint, false);
  if (engine::SceneObject* impact = impactObj.Get()) {
    // The effect is one shared object per surface, moved from hit to hit. It is activated and
    // positioned before its child systems emit.
    impact->SetActive(true);
    impact->transform().SetPosition(hitPoint);
    for (engine::Transform* child : impact->transform().children()) {
      partSys = child->gameObject().GetComponent<engine::ParticleSystem>();
      EmitRotatedParticle(partSys.Get(), rayNormal);
    }
  }
  hitVolumeAmt = ImpactVolume(NpcAttack);
  kit::PositionalSoundPlayer::Play(hitSound, hitPoint, kit::SoundSettings{.volume = hitVolumeAmt});
  return true;
}

void WeaponEffects::Burst(engine::ParticleSystem& system) { system.Emit(BurstSize(system)); }

// Emits a burst and, when rotateParticle is set, sends the new particles along `direction` at
// varied speeds. The particles are copied out, changed and written back, so nothing changes in the
// system until SetParticles.
void WeaponEffects::EmitRotatedParticle(engine::ParticleSystem* system, Vec3 direction) {
  if (!system) return;
  Burst(*system);
  if (!rotateParticle) return;
  if (activeParticles.size() < kParticleBuffer) activeParticles.assign(kParticleBuffer, {});
  int n = system->GetParticles(activeParticles);
  numParticlesAlive = n;
  const float start = system->startSpeed;
  // Walks back from the end of the array over as many particles as the burst added, leaving older
  // ones on their course. With 30 alive and a rate of 10, i runs from 29 down to 20.
  for (int i = n - 1; i >= 0 && static_cast<float>(n - 1) - system->emissionRate < static_cast<float>(i); --i) {
    float speed = start;
    // About half the particles get 0.1 to 1 times the start speed, the rest 1.25 to 1.75 times. A
    // start speed of 10 gives 1 to 10, or 12.5 to 17.5.
    if (engine::Random::value() > 0.5f) {
      speed *= std::clamp(engine::Random::value(), 0.1f, 1.0f);
    } else {
      speed += start * std::clamp(engine::Random::value(), 0.25f, 0.75f);
    }
    randvel = speed;
    activeParticles[static_cast<size_t>(i)].velocity = direction * speed;
  }
  system->SetParticles(activeParticles, n);
}

// Reads the gun straight from the inventory, not from the cached reference. A silent shot alerts
// nobody, even from a loud position.
void WeaponEffects::ActiveNearestEnemy(Vec3 bulletHitPoint, bool) {
  const kit::WeaponInventory* inventory = PlayerWeaponsComponent.Get();
  const kit::Weapon* weapon = inventory ? inventory->currentWeapon.Get() : nullptr;
  if (!inventory || !weapon) return;
  const int index = inventory->currentWeaponIndex;
  if (index >= kFirstLoudGun && index <= kLastLoudGun && !weapon->silentShot) CheckNearestEnemyAndActivate(bulletHitPoint);
}

// Alerts every EnemyAI within the radius, not just the nearest. Listening and attack ranges grow
// at once; shooting range follows in WaitForShooting, where each enemy draws its own delay, so a
// group does not open up at the same instant.
void WeaponEffects::CheckNearestEnemyAndActivate(Vec3 bulletHitPoint) {
  for (kit::EnemyAI* enemy : gameObject().engine().FindObjectsOfType<kit::EnemyAI>()) {
    if (Vec3::Distance(enemy->transform().position(), bulletHitPoint) >= kAlertRadius) continue;
    enemy->listenRange = kAlertedRange;
    enemy->attackRange = kAlertedRange;
    enemy->attackedByPlayer = true;
    StartSequence(WaitForShooting(enemy));
  }
}

engine::Sequence WeaponEffects::WaitForShooting(engine::Ref<kit::EnemyAI> enemy) {
  co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.2f));
  // The enemy may be gone after a wait of up to 1.2 seconds, so the Ref is tested again here.
  if (enemy) enemy->shootRange = kAlertedRange;
}

// Returns a reference to one of this component's own lists, which may be empty. Melee hits on
// glass share the bullet list, melee hits on stone use the dirt melee list, and unknown tags fall
// back to dirt.
const std::vector<int>& WeaponEffects::MarkList(const std::string& tag, bool meleeAttack) const {
  if (meleeAttack) {
    if (tag == "Metal") return metalMarksMeleeID;
    if (tag == "Wood") return woodMarksMeleeID;
    if (tag == "Glass") return glassMarksID;
    return dirtMarksMeleeID;
  }
  if (tag == "Metal") return metalMarksID;
  if (tag == "Wood") return woodMarksID;
  if (tag == "Glass") return glassMarksID;
  if (tag == "Stone") return stoneMarksID;
  return dirtMarksID;
}

// Either an excluded layer or an excluded tag is enough to refuse a mark.
bool WeaponEffects::TakesMark(const engine::SceneObject& object) {
  if (object.layer == kit::layers::kNoBulletMarks || object.layer == kit::layers::kCharacters) return false;
  for (const char* tag : {"NoHitMark", "PickUp", "Flesh", "Usable", "Water"}) {
    if (object.CompareTag(tag)) return false;
  }
  return true;
}

// Spawns a holder from the pool, stands its mark up along the surface normal, then parents holder
// and mark to the hit object so that the mark moves with it. markObjID is picked even when the
// surface takes no mark.
void WeaponEffects::BulletMarks(const engine::RaycastHit& hit, bool meleeAttack) {
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  engine::SceneObject& hitObject = collider->gameObject();
  const std::vector<int>& marks = MarkList(hitObject.tag, meleeAttack);
  if (!marks.empty()) markObjID = marks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(marks.size())))];
  kit::EffectsPool* pool = kit::EffectsPool::Instance();
  if (!TakesMark(hitObject) || !pool || marks.empty()) return;
  // A hair off the surface; the renderer draws marks over it without fighting it.
  engine::SceneObject* holder = pool->Spawn(markObjID, hit.point + hit.normal * kMarkLift);
  // The spawned object's first child is expected to carry the FadingDecal; without one there is
  // nothing to place.
  engine::Transform* first = holder ? holder->transform().GetChild(0) : nullptr;
  kit::FadingDecal* decal = first ? first->gameObject().GetComponent<kit::FadingDecal>() : nullptr;
  if (!decal) return;
  // The decal may name its own mark and holder; otherwise the first child and the spawned object
  // take those roles.
  engine::SceneObject* mark = decal->mark ? decal->mark.Get() : &first->gameObject();
  engine::SceneObject* hold = decal->holder ? decal->holder.Get() : holder;
  decal->InitializeDecal();
  engine::Transform& markT = mark->transform();
  // The mark is detached while the holder is reparented and rescaled, so those changes do not
  // reach it. Its scale is noted below and put back once it is attached again.
  markT.SetParent(nullptr, true);
  first->SetRotation(FromTo(first->up(), hit.normal) * first->rotation());
  const Vec3 markScale = markT.localScale();
  // The holder rides on the hit object, counter-scaled so the mark keeps its size.
  engine::Transform& hitT = hitObject.transform();
  engine::Transform& holdT = hold->transform();
  holdT.SetParent(&hitT, true);
  holdT.SetLocalScale({1, 1, 1});
  holdT.SetRotation(hitT.rotation());
  // A hit object without a parent always takes this branch, which keeps the parent() call in the
  // next one from being null. If the hit object is unscaled, its parent's scale is cancelled
  // instead; scales further up are not considered.
  if (!IsOne(hitT.localScale()) || !hitT.parent()) {
    holdT.SetLocalScale(Reciprocal(hitT.localScale()));
  } else if (!IsOne(hitT.parent()->localScale())) {
    holdT.SetLocalScale(Reciprocal(hitT.parent()->localScale()));
  }
  markT.SetParent(&holdT, true);
  markT.SetLocalScale(markScale);
  if (meleeAttack) {
    // Turning about the normal through the hit point varies the mark while keeping it flat on the
    // surface.
    RotateAround(markT, hit.point, hit.normal, static_cast<float>(engine::Random::Range(-70, 70)));
  } else {
    // One factor serves x and z, so proportions hold: s = 0.2 makes both 1.2 times as large and
    // leaves y alone.
    float s = engine::Random::Range(-0.25f, 0.25f);
    // A quarter larger or smaller: relative, so a small mark never turns inside out.
    markT.SetLocalScale(Vec3::Scale(markT.localScale(), {1 + s, 1, 1 + s}));
    RotateAround(markT, hit.point, hit.normal, static_cast<float>(engine::Random::Range(-50, 50)));
  }
}

// Player tracers are used only for the player in first person; everyone else, and a third-person
// player, gets the NPC system. Tracers start ahead of `position` and bubbles behind it: firing
// along z from z = 5 with distances 2 and 1 puts them at 7 and 4.
void WeaponEffects::BulletTracers(Vec3 direction, Vec3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer) {
  const kit::Weapon* weapon = WeaponBehaviorComponent.Get();
  tracerParticles = isPlayer && !(weapon && weapon->thirdPersonView) ? playerTracerParticles : npcTracerParticles;
  if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath) {
    if (engine::ParticleSystem* bubbles = bubbleParticles.Get()) {
      bubbles->transform().SetPosition(position - direction * tracerDistSwim);
      bubbles->transform().SetRotation(FromTo(Vec3::Forward(), direction));
      Burst(*bubbles);
    }
    // Bubbles replace the tracer, so none is drawn while breath is held, even if no bubble system
    // is assigned.
    return;
  }
  engine::ParticleSystem* tracer = tracerParticles.Get();
  if (!tracer) return;
  tracer->transform().SetPosition(position + direction * tracerDist);
  Burst(*tracer);
  if (activeParticles.size() < kParticleBuffer) activeParticles.assign(kParticleBuffer, {});
  int n = tracer->GetParticles(activeParticles);
  numParticlesAlive = n;
  // Only the last particle is steered; the test keeps the index from becoming -1 when none are
  // alive.
  if (n > 0) activeParticles[static_cast<size_t>(n - 1)].velocity = direction * tracer->startSpeed;
  tracer->SetParticles(activeParticles, n);
}

// Moves the one shared explosion object and bursts the systems on its direct children. Systems on
// the object itself or deeper down are not touched.
void WeaponEffects::ExplosionEffect(Vec3 position) {
  explosionObj = explosion;
  engine::SceneObject* object = explosionObj.Get();
  if (!object) return;
  object->transform().SetPosition(position);
  for (engine::Transform* child : object->transform().children()) {
    if (auto* system = child->gameObject().GetComponent<engine::ParticleSystem>()) {
      partSys = system;
      Burst(*system);
    }
  }
}

}  // namespace game
