#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace kit {

class CameraController;
struct DamageInfo;
class PlayerController;
class Weapon;
class WeaponInventory;

// Where the player's shots land: pushes the body that was hit, hands the damage to what
// lies on the hit collider's layer (13: characters, 0: props) and shows the impact.
// The bullet camera's trigger and the effects are the game's (KitHooks); without them
// every hit is damage at once and shows nothing.
class PlayerWeaponHitHandler : public engine::Component {
  ENGINE_COMPONENT(PlayerWeaponHitHandler)
 public:
  // Found on this object and the parents when empty.
  engine::Ref<WeaponInventory> inventory;
  engine::Ref<PlayerController> player;
  engine::Ref<CameraController> cameraController;

  // secondCast: the shot went on through a water surface to this hit.
  void OnHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast);

  Weapon* currentWeapon() const;

 private:
  void FindParts();
  void HitCharacter(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast, const DamageInfo& shot);
  void ShowHitMarker();
};

}  // namespace kit
