/*
 * Settles what a player's shot does to a soldier's body part: either a slow-motion bullet is
 * launched with the damage, or the part is damaged at once. OnCharacterHit goes from the collider
 * to the part, its receiver and the soldier, then lets the weapon's settings and Wanted choose
 * between the two helpers. Wanted reads the mission counters shared through GameConstantsLocal. A
 * return of true means the hit has been dealt with here.
 */
#include "game/combat/BulletCameraTrigger.h"

#include "game/combat/MissionHooks.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/SlowMotionBullet.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/PlayerWeaponHitHandler.h"
#include "kit/weapons/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

using G = GameConstantsLocal;

constexpr float kBulletTimeScale = 0.1f;

void StartBulletCamera(kit::PlayerWeaponHitHandler& handler, const engine::RaycastHit& hit, engine::Vec3 direction,
                       kit::EnemyAI& soldier, kit::Weapon& weapon, bool headShot) {
  engine::Engine& engine = handler.gameObject().engine();
  // A shot of many pellets flies as one bullet: the rest add their damage to it.
  if (SlowMotionBullet* flying = SlowMotionBullet::InFlight(engine)) {
    // With a damage of 10, the first pellet launches the bullet with 10 and two more raise it to
    // 30. The bullet keeps the hit and direction it was launched with.
    flying->damageAmt += weapon.damage;
    return;
  }
  soldier.Stop();
  if (auto* rifle = soldier.gameObject().GetComponent<NPCAttack>()) rifle->StopCharacter();
  engine::Time::SetTimeScale(kBulletTimeScale);
  kit::CameraController* view = handler.cameraController.Get();
  // The copy starts under the camera controller's object, or under the handler's when there is
  // none.
  engine::SceneObject* parent = view ? &view->gameObject() : &handler.gameObject();
  engine::SceneObject& copy = engine.Clone(*weapon.slowMotionBullet, parent);
  auto* bullet = copy.GetComponent<SlowMotionBullet>();
  if (!bullet) return;
  engine::Camera* eye = view ? view->GetCamera() : nullptr;
  bullet->setDamageValues(handler.player.Get(), hit, weapon.damage, direction, eye ? &eye->gameObject() : nullptr,
                          &weapon.gameObject(), headShot);
  bullet->SetFrozenSoldier(&soldier);
}

void NormalDamage(kit::PlayerWeaponHitHandler& handler, kit::HitLocationReceiver& part, engine::Vec3 direction,
                  const kit::Weapon& weapon, bool headShot) {
  kit::DamageInfo shot;
  shot.amount = weapon.damage;
  shot.attackDirection = direction;
  kit::CameraController* view = handler.cameraController.Get();
  shot.attackerPosition = view ? view->viewPosition() : handler.transform().position();
  shot.attacker = &weapon.transform();
  shot.isPlayerAttack = true;
  part.TakeDamage(shot);
  if (handler.player) handler.player->HitMarker();
  if (!headShot) return;
  // A knife is told by its object's exact name; its head hits do their damage above but get no
  // banner.
  if (weapon.gameObject().name == "Knife") {
    engine::Log::Info("headshot with knife");
    return;
  }
  const auto& banner = MissionHooks::Of(handler.gameObject().engine()).headshotBanner;
  if (banner) banner();
  engine::Log::Info("headshot");
}

}  // namespace

bool BulletCameraTrigger::Wanted(bool headShot, bool victim) {
  // Read before this shot's damage is dealt: with 5 to kill and 4 counted, left is 1 and the
  // soldier being hit may be the last.
  const int left = G::enemiesToBeKilled - G::enemiesKilledCount;
  // While helicopters remain, a head shot on the last enemy does not qualify by this line: left at
  // 2 passes, left at 1 does not.
  if (headShot && (G::helicoptersToBeDestroyed == 0 || left != 1)) return true;
  if (victim) return true;
  // A body shot needs the last enemy with no helicopter or victim still to be dealt with.
  return G::helicoptersToBeDestroyed == 0 && left == 1 && G::victomToBeKilled == 0;
}

bool BulletCameraTrigger::OnCharacterHit(kit::PlayerWeaponHitHandler& handler, const engine::RaycastHit& hit,
                                         engine::Vec3 direction, bool) {
  engine::Collider* collider = hit.collider.Get();
  auto* part = collider ? collider->gameObject().GetComponent<kit::HitLocationReceiver>() : nullptr;
  kit::DamageReceiver* receiver = part ? part->owner() : nullptr;
  auto* soldier = receiver ? receiver->gameObject().GetComponent<kit::EnemyAI>() : nullptr;
  kit::Weapon* weapon = handler.currentWeapon();
  // A soldier found means that part and receiver were found too, so both are used below without a
  // test.
  if (!soldier || !soldier->enabled() || !weapon) return false;
  // A head is known here by its having a head shot sound, not by the part's isHead flag.
  const bool headShot = part->headShotSound != nullptr;
  if (weapon->enableSlowMotionEffect && weapon->slowMotionBullet && Wanted(headShot, receiver->victom)) {
    StartBulletCamera(handler, hit, direction, *soldier, *weapon, headShot);
  } else {
    NormalDamage(handler, *part, direction, *weapon, headShot);
  }
  return true;
}

}  // namespace game
