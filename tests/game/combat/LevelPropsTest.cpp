/*
 * Tests three props of a level in a small physics world: a door that opens on contact, a grenade
 * with a fuse and an enemy's health bar. Each test builds its objects by hand, lets simulated time
 * pass and then reads the state the components left behind. The door also depends on a static kill
 * count, which is why SetUp resets the game's constants before each test.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/combat/DoorOpen.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/GrenadeObject.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

namespace {

using engine::Vec3;
using G = game::GameConstantsLocal;

class LevelPropsTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override {
    game::RegisterGameCombatTypes();
    G::ResetToProcessStart();
    Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  }
};

TEST_F(LevelPropsTest, TheDoorOpensOnAContactOnlyWhileExactlyOneEnemyIsDown) {
  for (int kills : {0, 1, 2}) {
    engine::SceneObject& door = engine.CreateObject("Door");
    door.AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* animator = door.AddComponent<engine::Animator>();
    // Starts disabled, so that finding it enabled later is the sign that the door has opened.
    animator->SetEnabled(false);
    door.AddComponent<game::DoorOpen>();
    G::enemiesKilledCount = kills;
    engine::SceneObject& box = engine.CreateObject("Visitor");
    // Dropped from y = 5 at the door's own x and z, so gravity alone brings it into the trigger.
    box.transform().SetPosition({0, 5, 0});
    box.AddComponent<engine::SphereCollider>()->radius = 0.3f;
    box.AddComponent<engine::Rigidbody>();
    Seconds(1.5);  // falls through the door's volume
    EXPECT_EQ(animator->enabled(), kills == 1) << kills;
    engine.Destroy(door);
    engine.Destroy(box);
    Frames(1);
  }
}

TEST_F(LevelPropsTest, AGrenadeBlowsAtItsFuseAndItsBouncesSetNearEnemiesHunting) {
  kittest::SoldierRig near = kittest::SoldierRig::Build(engine, "Near", {0, 0, 15});
  kittest::SoldierRig far = kittest::SoldierRig::Build(engine, "Far", {0, 0, 30});
  // With the AI of both soldiers disabled, a change of huntPlayer can be put down to the grenade.
  near.ai->SetEnabled(false);
  far.ai->SetEnabled(false);
  engine::SceneObject& grenade = engine.CreateObject("Grenade");
  // Inactive while it is put together, so its components start with the fuse and blast values
  // already set.
  grenade.SetActive(false);
  grenade.transform().SetPosition({0, 1, 0});
  grenade.AddComponent<engine::SphereCollider>()->radius = 0.07f;
  grenade.AddComponent<engine::Rigidbody>()->mass = 0.4f;
  auto* prop = grenade.AddComponent<kit::ExplosiveProp>();
  prop->hitPoints = 1;
  // No delay between the damage and the blast, so the moment of detonation depends on the fuse
  // alone.
  prop->damageDelay = 0;
  // Far smaller than the 15 m to the nearer soldier, so the blast itself reaches neither of them.
  prop->blastRadius = 2;
  auto* fuse = grenade.AddComponent<game::GrenadeObject>();
  fuse->fuseTimeAmt = 2;
  grenade.SetActive(true);
  Seconds(1);  // landed: the alarm runs
  EXPECT_FALSE(prop->detonated);
  EXPECT_TRUE(near.ai->huntPlayer);
  EXPECT_FALSE(far.ai->huntPlayer);
  // Brings the total to 2.1 seconds, just past the fuse of 2; the check after the first second
  // fell before it.
  Seconds(1.1);
  EXPECT_TRUE(prop->detonated);
}

TEST_F(LevelPropsTest, TheHealthBarShowsFromTheFirstHitAndFollowsTheHitPoints) {
  kittest::SoldierRig soldier = kittest::SoldierRig::Build(engine, "Soldier", {0, 0, 10});
  soldier.ai->SetEnabled(false);
  engine::SceneObject& holder = engine.CreateObject("Health", soldier.root);
  engine::SceneObject& bar = engine.CreateObject("Bar", &holder);
  auto* fill = bar.AddComponent<engine::Image>();
  fill->SetFillAmount(1);
  // The test never hands over the soldier; the only link to him is that the holder is his child.
  auto* health = holder.AddComponent<game::EnemyHealth>();
  health->enemyHealthObject = &bar;
  health->enemyHealthBar = fill;
  Frames(2);
  // Not set by the test: the component has taken the maximum over from the soldier by itself.
  EXPECT_FLOAT_EQ(health->enemyMaxHitPoints, 100);
  EXPECT_FALSE(bar.activeSelf());  // hidden at full health
  soldier.receiver->TakeDamage(50);
  Seconds(1);
  EXPECT_TRUE(bar.activeSelf());
  // 50 of 100 hit points are left, so half the bar is filled.
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
  // More than the 50 points he has left, so this hit kills him.
  soldier.receiver->TakeDamage(60);
  Frames(2);
  EXPECT_FALSE(bar.activeSelf());  // and at death
}

}  // namespace
