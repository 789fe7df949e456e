#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "kit/world/RegisterKitWorldTypes.h"
#include "kit/world/Ladder.h"
#include "platform/math/Quat.h"

namespace kittest {
namespace {

using engine::Vec3;

// A wall whose face is at z = 5, 6 m high, with a ladder's trigger on it facing the
// player (its forward axis towards -z); the top of the wall is a roof 20 m deep.
class LadderTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitWorldTypes();
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
    Box("Wall", {0, 3, 15}, {20, 6, 20});
    engine::BoxCollider& trigger = Box("Ladder", {0, 3.5f, 4.5f}, {1.2f, 7, 1});
    trigger.isTrigger = true;
    trigger.transform().SetRotation(engine::Quat::AngleAxis(180, Vec3::Up()));
    ladder = trigger.gameObject().AddComponent<kit::Ladder>();
    rig = PlayerRig::Build(engine, {0, 0, 2});
    rig.input->SetEnabled(false);
    Frames(2);
  }
  float Height() const { return rig.root->transform().position().y; }

  kit::Ladder* ladder = nullptr;
  PlayerRig rig;
};

TEST_F(LadderTest, WalkingIntoTheLadderClimbsItAndStandingStillHolds) {
  rig.input->moveY = 1;
  Seconds(1.5);
  EXPECT_TRUE(ladder->playerInside);
  EXPECT_TRUE(ladder->climbing);
  float climbed = Height();
  EXPECT_GT(climbed, 1.5f);
  rig.input->moveY = 0;
  Seconds(1);
  EXPECT_FALSE(ladder->climbing);
  EXPECT_NEAR(Height(), climbed, 0.1f);
  // Over the top he is on the ledge.
  rig.input->moveY = 1;
  Seconds(4);
  EXPECT_FALSE(ladder->playerInside);
  EXPECT_NEAR(Height(), 6, 0.1f);
  EXPECT_GT(rig.root->transform().position().z, 5);
}

TEST_F(LadderTest, SwitchedOffTheLadderLetsHimFall) {
  rig.input->moveY = 1;
  Seconds(1.5);
  ladder->SetEnabled(false);
  rig.input->moveY = 0;
  Seconds(2);
  EXPECT_FALSE(ladder->playerInside);
  EXPECT_NEAR(Height(), 0, 0.05f);
  // Walking into a ladder that is off climbs nothing.
  rig.input->moveY = 1;
  Seconds(1);
  EXPECT_NEAR(Height(), 0, 0.05f);
}

}  // namespace
}  // namespace kittest
