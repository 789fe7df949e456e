#pragma once

#include <string>
#include <vector>

#include "PlayerRig.h"
#include "TestHooks.h"
#include "kit/weapons/PlayerWeaponHitHandler.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"

namespace kittest {

// The player rig with its weapons object under the camera: inventory, hit handler, and
// one weapon object per name (position 1 first), every one carried.
struct WeaponRig : PlayerRig {
  engine::SceneObject* weaponsObject = nullptr;
  kit::WeaponInventory* inventory = nullptr;
  kit::PlayerWeaponHitHandler* handler = nullptr;
  std::vector<kit::Weapon*> weapons;

  static WeaponRig Build(engine::Engine& engine, const std::vector<std::string>& names, engine::Vec3 foot = {});
  kit::Weapon& At(int position) const { return *weapons.at(static_cast<size_t>(position - 1)); }
};

}  // namespace kittest
