#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "TestHooks.h"
#include "kit/world/RegisterKitWorldTypes.h"
#include "kit/world/WaterZone.h"

namespace kittest {
namespace {

using engine::Vec3;

// A floor at 0 and a pool of water 3 m deep over x from 10 to 20; a slab hangs over the
// pool's far half at 2.4, so a swimmer there cannot reach the air.
class WaterZoneTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitWorldTypes();
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
    Box("Slab", {17.5f, 3, 0}, {5, 1.2f, 20});
    engine::BoxCollider& water = Box("Water", {15, 1.5f, 0}, {10, 3, 20});
    water.isTrigger = true;
    zone = water.gameObject().AddComponent<kit::WaterZone>();
    zone->breathTime = 2;
    zone->drownDamage = 10;
    effect = &engine.CreateObject("Underwater");
    effect->SetActive(false);
    zone->underwaterEffects = {effect};
    rig = PlayerRig::Build(engine, {0, 0, 0});
    rig.input->SetEnabled(false);
    Frames(2);
  }

  kit::WaterZone* zone = nullptr;
  engine::SceneObject* effect = nullptr;
  PlayerRig rig;
};

TEST_F(WaterZoneTest, InTheWaterThePlayerSwimsAndOutOfItHeWalksAgain) {
  EXPECT_FLOAT_EQ(zone->surfaceHeight(), 3);
  rig.body->Teleport({12, 0, 0});
  Seconds(3);  // up from the bottom
  EXPECT_TRUE(zone->playerInside);
  EXPECT_TRUE(rig.body->inWater);
  EXPECT_FLOAT_EQ(rig.body->waterLevel, 3);
  EXPECT_TRUE(rig.body->swimming);
  EXPECT_FALSE(rig.body->holdingBreath);  // he floats with his eyes above
  EXPECT_FALSE(effect->activeSelf());
  rig.body->Teleport({0, 0, 0});
  Seconds(0.5);
  EXPECT_FALSE(zone->playerInside);
  EXPECT_FALSE(rig.body->inWater);
  EXPECT_FALSE(rig.body->swimming);
}

TEST_F(WaterZoneTest, HeldUnderHeHoldsHisBreathAndPastItDrowns) {
  rig.body->Teleport({18, 0.1f, 0});
  Seconds(1);
  EXPECT_TRUE(rig.body->belowWater);
  EXPECT_TRUE(rig.body->holdingBreath);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 100);
  Seconds(2.5);  // 2 s of breath, then 10 a second
  EXPECT_NEAR(zone->breathHeld, 3.5f, 0.05f);
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 80);
  // Out from under the slab he breathes again.
  rig.body->Teleport({12, 0, 0});
  Seconds(3);
  EXPECT_FALSE(rig.body->holdingBreath);
  EXPECT_FLOAT_EQ(zone->breathHeld, 0);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(WaterZoneTest, SwitchedOffTheZoneLetsGoOfThePlayer) {
  rig.body->Teleport({18, 0.1f, 0});
  Seconds(1);
  zone->SetEnabled(false);
  EXPECT_FALSE(rig.body->inWater);
  EXPECT_FALSE(rig.body->belowWater);
  EXPECT_FALSE(rig.body->holdingBreath);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(zone->playerInside);
}

TEST_F(WaterZoneTest, AHiddenPlayerIsLetGoOnlyWhenTheGameSaysSo) {
  bool allowed = false;
  EditHooks(engine, [&](kit::KitHooks& h) { h.releaseHiddenPlayer = [&] { return allowed; }; });
  // A cutscene hides him while his body still thinks it swims under water.
  rig.root->SetActive(false);
  rig.body->inWater = rig.body->swimming = rig.body->belowWater = rig.body->holdingBreath = true;
  rig.body->canWaterJump = false;
  effect->SetActive(true);
  Frames(3);
  EXPECT_TRUE(rig.body->swimming);
  EXPECT_TRUE(rig.body->holdingBreath);
  allowed = true;
  Frames(1);
  EXPECT_FALSE(rig.body->inWater);
  EXPECT_FALSE(rig.body->swimming);
  EXPECT_FALSE(rig.body->belowWater);
  EXPECT_FALSE(rig.body->holdingBreath);
  EXPECT_TRUE(rig.body->canWaterJump);
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace kittest
