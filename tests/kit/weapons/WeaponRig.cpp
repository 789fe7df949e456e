/*
 * Builds on the player rig by registering the weapon types, hanging a weapons object under the
 * camera and giving it one child per name, listed in the same order in the rig and the inventory.
 */
#include "WeaponRig.h"

#include "kit/weapons/RegisterKitWeaponsTypes.h"

namespace kittest {

WeaponRig WeaponRig::Build(engine::Engine& engine, const std::vector<std::string>& names, engine::Vec3 foot) {
  kit::RegisterKitWeaponsTypes();
  WeaponRig rig;
  // Assigns just the PlayerRig part, so the weapon fields stay null until filled below.
  static_cast<PlayerRig&>(rig) = PlayerRig::Build(engine, foot);
  rig.weaponsObject = &engine.CreateObject("Weapons", rig.camera);
  rig.weaponsObject->layer = 11;
  rig.inventory = rig.weaponsObject->AddComponent<kit::WeaponInventory>();
  rig.handler = rig.weaponsObject->AddComponent<kit::PlayerWeaponHitHandler>();
  rig.controller->weapons = rig.weaponsObject;
  for (const std::string& name : names) {
    engine::SceneObject& o = engine.CreateObject(name, rig.weaponsObject);
    auto* w = o.AddComponent<kit::Weapon>();
    w->gunName = name;
    w->carried = true;
    w->spread = 0;
    rig.weapons.push_back(w);
    rig.inventory->weapons.emplace_back(w);
  }
  return rig;
}

}  // namespace kittest
