#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace kit {

class CameraController;
class PlayerController;
class Weapon;
class WeaponInventory;

// Where the player's shots land: pushes the body that was hit, hands the damage to what
// lies on the hit collider's layer (13: characters, 0: props) and shows the impact.
// The effects are the game's, through the hooks; without them a hit shows nothing.
class PlayerWeaponHitHandler : public engine::Component {
  ENGINE_COMPONENT(PlayerWeaponHitHandler)
 public:
  // Found on this object and the parents when empty.
  engine::Ref<WeaponInventory> inventory;
  engine::Ref<PlayerController> player;
  engine::Ref<CameraController> cameraController;

  // The bullet camera's trigger: called for a hit on a body part (a hit-location
  // receiver on layer 13) before its damage; returning true takes the shot over, and
  // the part takes no damage now. The handler at work is active().
  static inline std::function<bool(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast)>
      onCharacterHit;
  // Impact burst and sound, and the bullet or melee mark, for every hit.
  static inline std::function<void(const engine::RaycastHit& hit, bool meleeAttack)> impactEffect;
  static inline std::function<void(const engine::RaycastHit& hit, bool meleeAttack)> bulletMarks;
  // One tracer along a shot, hit or miss (weapons call it as they fire).
  static inline std::function<void(engine::Vec3 direction, engine::Vec3 position, float tracerDist,
                                   float tracerDistSwim, bool isPlayer)>
      bulletTracer;

  // secondCast: the shot went on through a water surface to this hit.
  void OnHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast);

  Weapon* currentWeapon() const;
  // The handler whose OnHit is running, for the hooks; nullptr outside one.
  static PlayerWeaponHitHandler* active() { return active_; }

 private:
  void FindParts();
  void HitCharacter(const engine::RaycastHit& hit, engine::Vec3 direction, bool secondCast, const Weapon* weapon);
  void HitProp(engine::SceneObject& object, float damage);
  void ShowHitMarker();

  static inline PlayerWeaponHitHandler* active_ = nullptr;
};

}  // namespace kit
