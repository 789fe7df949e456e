#include "kit/weapons/PlayerWeaponHitHandler.h"

#include "kit/core/PhysicsLayers.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingProp.h"
#include "kit/props/Landmine.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

namespace {

// Keeps active() right however OnHit ends, and for hits inside hits (a blast set off).
class ActiveScope {
 public:
  ActiveScope(PlayerWeaponHitHandler*& slot, PlayerWeaponHitHandler* now) : slot_(slot), before_(slot) { slot = now; }
  ~ActiveScope() { slot_ = before_; }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

 private:
  PlayerWeaponHitHandler*& slot_;
  PlayerWeaponHitHandler* before_;
};

}  // namespace

ENGINE_DEFINE_COMPONENT(PlayerWeaponHitHandler, engine::Component)

void PlayerWeaponHitHandler::Reflect(engine::TypeBuilder<PlayerWeaponHitHandler>& t) {
  t.Field("inventory", &PlayerWeaponHitHandler::inventory)
      .Field("player", &PlayerWeaponHitHandler::player)
      .Field("cameraController", &PlayerWeaponHitHandler::cameraController);
}

void PlayerWeaponHitHandler::FindParts() {
  if (!inventory) inventory = gameObject().GetComponentInParent<WeaponInventory>();
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  if (!cameraController) cameraController = gameObject().GetComponentInParent<CameraController>();
  if (!cameraController && player) cameraController = player->cameraController;
}

Weapon* PlayerWeaponHitHandler::currentWeapon() const { return inventory ? inventory->currentWeapon.Get() : nullptr; }

void PlayerWeaponHitHandler::ShowHitMarker() {
  if (player) player->HitMarker();
}

void PlayerWeaponHitHandler::OnHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast) {
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  ActiveScope scope(active_, this);
  FindParts();
  const Weapon* weapon = currentWeapon();
  bool meleeAttack = weapon && weapon->melee;
  engine::Rigidbody* body = hit.rigidbody.Get();
  if (body && !body->isKinematic && weapon) {
    body->AddForceAtPosition(direction * weapon->force, hit.point, engine::ForceMode::Impulse);
  }
  engine::SceneObject& object = collider->gameObject();
  if (object.layer == layers::kCharacters) {
    HitCharacter(hit, direction, secondCast, weapon);
  } else if (object.layer == layers::kProps) {
    HitProp(object, weapon ? weapon->damage : 0);
  }
  if (impactEffect) impactEffect(hit, meleeAttack);
  if (bulletMarks) bulletMarks(hit, meleeAttack);
}

void PlayerWeaponHitHandler::HitCharacter(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast,
                                          const Weapon* weapon) {
  engine::SceneObject& object = hit.collider->gameObject();
  float damage = weapon ? weapon->damage : 0;
  engine::Vec3 from = cameraController ? cameraController->viewPosition() : transform().position();
  engine::Transform* attacker = weapon ? &weapon->transform() : &transform();
  if (auto* receiver = object.GetComponent<DamageReceiver>()) {
    receiver->TakeDamage(damage, direction, from, attacker, true, false, hit.rigidbody.Get(), weapon ? weapon->force : 0);
    ShowHitMarker();
  }
  auto* part = object.GetComponent<HitLocationReceiver>();
  if (!part) return;
  // The bullet camera's trigger goes here: it may take the shot over.
  if (onCharacterHit && onCharacterHit(hit, direction, secondCast)) return;
  part->TakeDamage(damage, direction, from, attacker, true, false);
  ShowHitMarker();
}

void PlayerWeaponHitHandler::HitProp(engine::SceneObject& object, float damage) {
  if (auto* falling = object.GetComponent<FallingProp>()) falling->TakeDamage(damage);
  if (auto* breakable = object.GetComponent<BreakableProp>()) {
    breakable->TakeDamage(damage);
  } else if (auto* explosive = object.GetComponent<ExplosiveProp>()) {
    explosive->TakeDamage(damage);
  } else if (auto* mine = object.GetComponent<Landmine>()) {
    mine->TakeDamage(damage);
  }
}

}  // namespace kit
