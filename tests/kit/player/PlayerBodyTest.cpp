#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "platform/physics/CapsuleCollider.h"

namespace kittest {
namespace {

using engine::Vec3;

// A floor with its top at 0, a wall whose near face is at z = 5, a 0.2 step at x = 3
// and a low beam (bottom at 1.5) over x = -3.
class PlayerBodyTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 2, 5.5f}, {40, 4, 1});
    Box("Step", {4, 0.1f, 0}, {2, 0.2f, 2});
    Box("Beam", {-3, 2, 0}, {1, 1, 4});
  }
  PlayerRig Spawn(Vec3 foot) {
    PlayerRig rig = PlayerRig::Build(engine, foot);
    // The controls are written here rather than read from the devices.
    rig.input->SetEnabled(false);
    Seconds(0.2);
    return rig;
  }
  static void Move(PlayerRig& rig, float right, float forward, bool run = false) {
    rig.input->moveX = right;
    rig.input->moveY = forward;
    rig.input->runHold = run;
  }
  Vec3 Foot(const PlayerRig& rig) const { return rig.root->transform().position(); }
};

TEST_F(PlayerBodyTest, FallsOntoTheFloorAndStaysOnIt) {
  PlayerRig rig = Spawn({0, 3, 0});
  Seconds(2);
  EXPECT_TRUE(rig.body->grounded);
  EXPECT_NEAR(Foot(rig).y, 0, 0.05f);
  Seconds(2);
  EXPECT_NEAR(Foot(rig).y, 0, 0.05f);
}

TEST_F(PlayerBodyTest, WalkingIntoAWallStopsAtItAndSlidesAlongIt) {
  PlayerRig rig = Spawn({0, 0.05f, 0});
  Move(rig, 0, 1);
  Seconds(3);  // 12 m of walking, the wall is 5 m away
  EXPECT_LT(Foot(rig).z, 5 - rig.body->radius + 0.01f);
  EXPECT_GT(Foot(rig).z, 5 - rig.body->radius - 0.1f);

  // Pushing into it at an angle slides along it.
  rig.root->transform().SetEulerAngles({0, 45, 0});
  float x = Foot(rig).x;
  Seconds(1);
  EXPECT_GT(Foot(rig).x - x, 2);
  EXPECT_LT(Foot(rig).z, 5 - rig.body->radius + 0.01f);
}

TEST_F(PlayerBodyTest, RunsFasterThanItWalks) {
  PlayerRig rig = Spawn({-10, 0.05f, -10});
  Move(rig, 0, 1, true);
  Seconds(1);
  EXPECT_TRUE(rig.body->running);
  EXPECT_NEAR(Foot(rig).z + 10, rig.body->runSpeed, 0.2f);
}

TEST_F(PlayerBodyTest, JumpsAndLandsAgain) {
  PlayerRig rig = Spawn({0, 0.05f, 0});
  Seconds(0.2);
  ASSERT_TRUE(rig.body->grounded);
  rig.input->jumpPress = true;
  float top = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    top = std::max(top, Foot(rig).y);
  }
  // v^2 / 2g with 5 m/s: about 1.27 m.
  EXPECT_NEAR(top, 25 / (2 * 9.81f), 0.1f);
  EXPECT_TRUE(rig.body->grounded);
  EXPECT_NEAR(Foot(rig).y, 0, 0.05f);
}

TEST_F(PlayerBodyTest, StepsUpALowLedge) {
  PlayerRig rig = Spawn({1, 0.05f, 0});
  rig.root->transform().SetEulerAngles({0, 90, 0});
  Move(rig, 0, 1);
  Seconds(1);
  EXPECT_GT(Foot(rig).x, 3.5f);
  EXPECT_NEAR(Foot(rig).y, 0.2f, 0.05f);
}

TEST_F(PlayerBodyTest, CrouchAndProneChangeTheCapsuleAndALowBeamKeepsItDown) {
  PlayerRig rig = Spawn({0, 0.05f, 0});
  auto* capsule = rig.root->GetComponent<engine::CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->height, rig.body->standHeight);

  rig.input->crouchPress = true;
  Frames(1);
  EXPECT_TRUE(rig.body->crouched);
  EXPECT_FLOAT_EQ(rig.body->capsuleHeight, rig.body->crouchHeight);
  EXPECT_FLOAT_EQ(capsule->height, rig.body->crouchHeight);
  EXPECT_FLOAT_EQ(capsule->center.y, rig.body->crouchHeight / 2);
  Seconds(1);  // the eye follows the stance down
  EXPECT_NEAR(rig.lean->transform().localPosition().y, rig.body->crouchHeight - rig.body->eyeBelowTop, 1e-4f);

  rig.input->pronePress = true;
  Frames(1);
  EXPECT_TRUE(rig.body->prone);
  EXPECT_FALSE(rig.body->crouched);
  EXPECT_FLOAT_EQ(rig.body->capsuleHeight, rig.body->proneHeight);

  // Crawl under the beam: there is room to crouch there but not to stand.
  rig.root->transform().SetEulerAngles({0, -90, 0});
  Move(rig, 0, 1);
  Seconds(3);
  Move(rig, 0, 0);
  ASSERT_NEAR(Foot(rig).x, -3, 0.4f);
  rig.input->pronePress = true;
  Frames(1);
  EXPECT_TRUE(rig.body->crouched);
  EXPECT_FLOAT_EQ(rig.body->capsuleHeight, rig.body->crouchHeight);
  rig.input->crouchPress = true;
  Frames(1);
  EXPECT_TRUE(rig.body->crouched);
  rig.input->jumpPress = true;  // from a crouch a jump only stands up, and there is no room
  Frames(2);
  EXPECT_TRUE(rig.body->crouched);
  EXPECT_NEAR(Foot(rig).y, 0, 0.05f);
}

TEST_F(PlayerBodyTest, DeepWaterMakesItSwimAndHoldItsBreathBelowTheSurface) {
  PlayerRig rig = Spawn({-10, 0.05f, -10});
  rig.body->inWater = true;
  rig.body->waterLevel = 0.5f;
  Frames(1);
  EXPECT_FALSE(rig.body->swimming);
  rig.body->waterLevel = 2.5f;
  Frames(1);
  EXPECT_TRUE(rig.body->swimming);
  EXPECT_TRUE(rig.body->belowWater);
  EXPECT_TRUE(rig.body->holdingBreath);
  EXPECT_FALSE(rig.body->canWaterJump);
  Seconds(3);  // floats up with the eye at the surface
  EXPECT_FALSE(rig.body->holdingBreath);
  EXPECT_TRUE(rig.body->canWaterJump);
  rig.body->inWater = false;
  Frames(1);
  EXPECT_FALSE(rig.body->swimming);
  EXPECT_FALSE(rig.body->canWaterJump);
}

}  // namespace
}  // namespace kittest
