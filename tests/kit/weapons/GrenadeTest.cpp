/*
 * Throws grenades from a rig that carries a knife and a grenade weapon, once by firing the weapon
 * directly and once through the grenade key. SetUp builds an inactive template and hands it to the
 * thrower, and the tests follow the separate object found in lastThrown. Time is stepped to either
 * side of the fuse or through the weapon switch, so the waits depend on the values set here.
 */
#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/RegisterKitDamageTypes.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/RegisterKitPropsTypes.h"
#include "kit/weapons/FragGrenadeThrower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kittest {
namespace {

// A grenade thrown along the view flies, lands and goes off when its fuse has burnt,
// hurting what is near where it came down.
class GrenadeTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitDamageTypes();
    kit::RegisterKitPropsTypes();
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    rig = WeaponRig::Build(engine, {"Knife", "Frag Grenade"}, {0, 0.05f, 0});
    rig.input->SetEnabled(false);

    grenade = &engine.CreateObject("GrenadeTemplate");
    grenade->SetActive(false);
    grenade->AddComponent<engine::SphereCollider>()->radius = 0.07f;
    auto* body = grenade->AddComponent<engine::Rigidbody>();
    body->mass = 0.4f;
    body->drag = 1;
    auto* explosive = grenade->AddComponent<kit::ExplosiveProp>();
    // With no delay of its own, the explosive leaves the 3 s fuse as the only wait before the
    // blast.
    explosive->damageDelay = 0;
    explosive->blastRadius = 5;
    explosive->blastDamage = 80;

    kit::Weapon& weapon = rig.At(2);
    weapon.fireRate = 1;
    weapon.roundsLeft = weapon.clipSize = weapon.reloadAmount = 1;
    thrower = weapon.gameObject().AddComponent<kit::FragGrenadeThrower>();
    thrower->grenade = grenade;
    thrower->fuseTime = 3;
    thrower->throwSpeed = 8;
    thrower->upwardSpeed = 2;
    Seconds(0.2);
  }

  WeaponRig rig;
  engine::SceneObject* grenade = nullptr;
  kit::FragGrenadeThrower* thrower = nullptr;
};

TEST_F(GrenadeTest, AThrownGrenadeLandsAheadAndGoesOffWhenItsFuseHasBurnt) {
  // The near target is hurt only if the grenade comes down within about 5 m of it, roughly between
  // z = 4 and z = 14. The far one at z = 25 is then well out of reach.
  auto* near = Box("Near", {1, 0.5f, 9}, {0.6f, 1, 0.6f}, 13).gameObject().AddComponent<kit::DamageReceiver>();
  auto* far = Box("Far", {0, 0.5f, 25}, {0.6f, 1, 0.6f}, 13).gameObject().AddComponent<kit::DamageReceiver>();
  rig.view->LookAt({0, 1.85f, 6});
  ASSERT_TRUE(rig.At(2).Fire());
  engine::SceneObject* thrown = thrower->lastThrown.Get();
  ASSERT_NE(thrown, nullptr);
  EXPECT_NE(thrown, grenade);
  EXPECT_EQ(rig.At(2).roundsLeft, 0);

  // Stops 0.1 s short of the 3 s fuse; the next wait ends 0.1 s past it. The near target then has
  // 100 - 80 = 20 left.
  Seconds(2.9);
  auto* explosive = thrown->GetComponent<kit::ExplosiveProp>();
  EXPECT_FALSE(explosive->detonated);
  EXPECT_GT(thrown->transform().position().z, 3);
  EXPECT_FLOAT_EQ(near->hitPoints, 100);
  Seconds(0.2);
  EXPECT_TRUE(explosive->detonated);
  EXPECT_FLOAT_EQ(near->hitPoints, 20);
  EXPECT_FLOAT_EQ(far->hitPoints, 100);
  EXPECT_FALSE(grenade->activeSelf());  // the template stays as it was
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

TEST_F(GrenadeTest, TheGrenadeKeyThrowsOnceAndGoesBackToTheWeaponInHand) {
  rig.inventory->SelectNow(1);
  rig.input->grenadePress = true;
  Seconds(0.3);  // the knife lowered, the grenade coming up
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 2) << "out with the grenade";
  Seconds(0.3);
  ASSERT_NE(thrower->lastThrown.Get(), nullptr) << "thrown once it is raised";
  EXPECT_EQ(rig.At(2).roundsLeft, 0);
  // The waits add up to 2.1 s, less than the fuse, so the switch back is checked while the grenade
  // has yet to go off.
  Seconds(1.5);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 1) << "back to the knife";
  EXPECT_FALSE(rig.inventory->switching);
}

}  // namespace
}  // namespace kittest
