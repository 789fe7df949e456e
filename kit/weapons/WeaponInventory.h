#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kit {

class PlayerController;
class Weapon;

// The player's weapons in order: position 1 is the knife, the guns follow from
// position 2. One carried weapon is in hand at a time; changing it lowers the one in
// hand and raises the next over switchTime. In the mission the game's start rule
// (KitHooks::missionStartGun) picks the first.
class WeaponInventory : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponInventory)
 public:
  // Entry 0 is position 1.
  std::vector<engine::Ref<Weapon>> weapons;
  engine::Ref<Weapon> currentWeapon;
  // Position of the weapon in hand; 0 before one is.
  int currentWeaponIndex = 0;
  // The weapon taken out at start outside the mission.
  int startPosition = 2;
  // Seconds to lower one weapon and raise the next, half each.
  float switchTime = 0.4f;
  bool switching = false;
  // Found on the parents when empty.
  engine::Ref<PlayerController> player;
  // Number keys (key n: position n) and next or previous choose weapons here. Off where
  // the game chooses instead (the mission knows which guns the player owns).
  bool keysSelect = true;

  void OnStart() override;
  void OnUpdate() override;

  // The select-weapon sequence for a position; a weapon not carried, or the one in hand,
  // is not selected.
  void SelectWeapon(int position);
  // In hand at once, without lowering and raising.
  void SelectNow(int position);
  Weapon* WeaponAt(int position) const;
  bool IsSelectable(int position) const;

  // The inventory of a player (on its weapons object).
  static WeaponInventory* Of(const PlayerController& player);
  // The grenade key: out with the first carried grenade, one throw, and back to the
  // weapon in hand before. False without a grenade to throw.
  bool ThrowGrenade();

 private:
  engine::Sequence Switch(int position);
  engine::Sequence QuickThrow(int grenade, int back);
  int FirstCarried() const;
  int NextCarried(int step) const;
};

}  // namespace kit
