#include <string>

#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "game/combat/WeaponEffects.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/ai/EnemyAI.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"

namespace contenttest {
namespace {

using G = game::GameConstantsLocal;

// The loud-shot alert goes by the position in the player's inventory: with the shipped
// guns that must be the five snipers, so a reordered catalogue shows up here.
TEST(LoudShot, OnlyAnUnsilencedSniperInHandAlertsTheEnemiesNearItsHit) {
  G::SelectedMode = G::Mode::Day;
  G::LevelNo = 2;
  ContentWorld world;
  ASSERT_EQ(world.Load(5), "");
  world.engine().RunFrames(2, 0.02);
  auto* effects = world.engine().FindObjectOfType<game::WeaponEffects>();
  ASSERT_NE(effects, nullptr);
  kit::WeaponInventory* inventory = effects->PlayerWeaponsComponent.Get();
  ASSERT_NE(inventory, nullptr);
  kit::EnemyAI* enemy = world.engine().FindObjectOfType<kit::EnemyAI>();
  ASSERT_NE(enemy, nullptr);
  const engine::Vec3 nearHim = enemy->transform().position() + engine::Vec3{3, 0, 0};

  struct Case {
    int position;
    const char* weapon;
    bool alerts;
  };
  // Position 12 is inside the Part's range but holds the grenade: thrown, it never lands
  // a shot, and its own alarm is the grenade's.
  for (Case c : {Case{1, "Knife", false}, Case{2, "Pistol", false}, Case{3, "Rifle", false},
                 Case{4, "Shotgun", false}, Case{5, "Carbine", false}, Case{6, "Machine Gun", false},
                 Case{7, "Sniper", true}, Case{8, "Marksman", true}, Case{9, "Longshot", true},
                 Case{10, "Hunter", true}, Case{11, "Ranger", true}, Case{12, "Frag Grenade", true}}) {
    kit::Weapon* weapon = inventory->WeaponAt(c.position);
    ASSERT_NE(weapon, nullptr) << c.position;
    EXPECT_EQ(weapon->gunName, c.weapon) << c.position;
    inventory->currentWeaponIndex = c.position;
    inventory->currentWeapon = weapon;
    for (bool silenced : {false, true}) {
      weapon->silentShot = silenced;
      enemy->attackedByPlayer = false;
      effects->ActiveNearestEnemy(nearHim, false);
      EXPECT_EQ(enemy->attackedByPlayer, c.alerts && !silenced) << c.weapon << (silenced ? " silenced" : "");
    }
  }
}

}  // namespace
}  // namespace contenttest
