/*
 * Tries mines, falling props and breakable props, each on a bare floor and mostly by calling
 * TakeDamage directly. The mine tests measure the blast through the player's hit points, where one
 * blast of 30 leaves 70 and a second would leave 40. The other two compare the state of the scene
 * objects before and after the hit that matters.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingProp.h"
#include "kit/props/RegisterKitPropsTypes.h"
#include "kit/props/Landmine.h"
#include "platform/physics/Rigidbody.h"

namespace kittest {
namespace {

using engine::Vec3;

class PropsTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitPropsTypes();
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
  }
  // The box lies flat on the floor as a trigger, so the player can walk through it rather than
  // being stopped at its edge. With no damage delay, the blast's harm shows within a few frames.
  kit::Landmine& Mine(Vec3 at) {
    engine::BoxCollider& trigger = Box("Mine", at + Vec3{0, 0.1f, 0}, {0.6f, 0.2f, 0.6f});
    trigger.isTrigger = true;
    auto* explosive = trigger.gameObject().AddComponent<kit::ExplosiveProp>();
    explosive->damageDelay = 0;
    explosive->blastRadius = 3;
    explosive->blastDamage = 30;
    return *trigger.gameObject().AddComponent<kit::Landmine>();
  }
};

TEST_F(PropsTest, AMineGoesOffUnderThePlayerOnce) {
  kit::Landmine& mine = Mine({0, 0, 3});
  PlayerRig player = PlayerRig::Build(engine, {0, 0, 0});
  player.input->SetEnabled(false);
  Frames(2);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 100);
  player.input->moveY = 1;
  Seconds(1.5);  // walks over it and on
  EXPECT_FALSE(mine.armed);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 70);
}

TEST_F(PropsTest, AnyHitSetsAMineOffHoweverLight) {
  kit::Landmine& mine = Mine({});
  PlayerRig player = PlayerRig::Build(engine, {2, 0, 0});
  player.input->SetEnabled(false);
  Frames(2);
  mine.TakeDamage(0.01f);
  mine.TakeDamage(50);
  Frames(2);
  EXPECT_TRUE(mine.GetComponent<kit::ExplosiveProp>()->detonated);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 70);
}

TEST_F(PropsTest, AHitDropsAFallingPropUnderGravity) {
  engine::BoxCollider& lamp = Box("Lamp", {0, 4, 0}, {0.3f, 0.3f, 0.3f});
  lamp.gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* prop = lamp.gameObject().AddComponent<kit::FallingProp>();
  Seconds(0.5);
  EXPECT_NEAR(lamp.transform().position().y, 4, 1e-4f);
  prop->TakeDamage(1);
  // The lamp has 3.85 m to fall before its centre rests at 0.15 m, which takes about 0.9 s under
  // normal gravity; the rest is time to settle.
  Seconds(1.5);
  EXPECT_TRUE(prop->fallen);
  EXPECT_LT(lamp.transform().position().y, 0.3f);
}

TEST_F(PropsTest, ABreakablePropGivesWayToItsPiecesOnceItsHitPointsAreGone) {
  engine::BoxCollider& box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* crate = box.gameObject().AddComponent<kit::BreakableProp>();
  crate->hitPoints = 20;
  // The pieces start as a child of the crate, yet must end up active while the crate is inactive.
  // That is possible only if breaking takes them out from under it, and they must keep their place
  // in the world.
  engine::SceneObject& pieces = engine.CreateObject("Pieces", &box.gameObject());
  pieces.SetActive(false);
  crate->brokenObject = &pieces;
  crate->TakeDamage(15);
  EXPECT_TRUE(box.gameObject().activeSelf());
  crate->TakeDamage(15);
  EXPECT_TRUE(crate->broken);
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_TRUE(pieces.activeInHierarchy());
  EXPECT_EQ(pieces.transform().position(), (Vec3{0, 0.5f, 0}));
}

}  // namespace
}  // namespace kittest
