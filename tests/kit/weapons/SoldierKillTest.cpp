/*
 * Plays one kill through a loaded arena, from weapon choice to the fallen body. The shot's results
 * are checked with no frame stepped after it, so the hit, the counted death and the switch to
 * ragdoll must all happen within Fire. Only the fall itself needs time.
 */
#include <string>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "WeaponRig.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/kit/support/TestHooks.h"

namespace kittest {
namespace {

// In the test arena the player takes out the sniper, zooms, turns to the sentry's head
// 24 m off in the open and fires once.
TEST(SoldierKillTest, AHeadShotKillsTheSoldierAndHeFallsAsARagdoll) {
  ArenaWorld arena;
  std::string counted;
  kit::KitHooks hooks;
  // The separator makes a repeated count visible: two would read "Sentry;Sentry;".
  hooks.damageListener = CountedDeaths::Calling([&](kit::DamageReceiver& r) { counted += r.gameObject().name + ";"; });
  kit::KitHooks::Install(arena.engine(), std::move(hooks));
  auto& player = arena.Get<kit::PlayerController>("Player");
  arena.Get<kit::InputComponent>("Player").SetEnabled(false);
  arena.Frames(1);
  kit::WeaponInventory& inventory = *kit::WeaponInventory::Of(player);
  inventory.SelectNow(7);
  arena.Seconds(0.6);
  kit::Weapon& sniper = *inventory.currentWeapon;
  ASSERT_TRUE(sniper.sniper);
  sniper.SetZoom(true);

  auto& soldier = arena.Get<kit::DamageReceiver>("Enemies/Sentry");
  engine::SceneObject& head = arena.Object("Enemies/Sentry/Head");
  player.cameraController->LookAt(head.transform().position());
  ASSERT_TRUE(sniper.Fire());
  EXPECT_TRUE(player.hitMarkerShown());
  EXPECT_TRUE(soldier.dead);
  EXPECT_TRUE(soldier.ragdollActive);
  EXPECT_EQ(counted, "Sentry;");
  for (const auto& body : soldier.ragdollBodies) {
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isKinematic) << body->gameObject().name;
  }

  // No frame has run since the shot, so this is still the standing height. It must be read before
  // time moves on, as the fall is measured against it.
  float standing = head.transform().position().y;
  arena.Seconds(2);
  EXPECT_LT(head.transform().position().y, standing - 0.8f);
}

}  // namespace
}  // namespace kittest
