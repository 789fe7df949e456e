#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "kit/world/Footsteps.h"
#include "kit/world/RegisterKitWorldTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace kittest {
namespace {

using engine::Vec3;

// Wooden boards over x < 10, snow beyond; a walker made in code and the player rig.
class FootstepsTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitWorldTypes();
    Box("Boards", {-10, -0.5f, 0}, {40, 1, 40}).gameObject().tag = "Wood";
    Box("Drift", {30, -0.5f, 0}, {40, 1, 40}).gameObject().tag = "Snow";
  }

  kit::Footsteps& Fit(engine::SceneObject& object) {
    object.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* steps = object.AddComponent<kit::Footsteps>();
    steps->surfaceTags = {"Wood", "Snow"};
    steps->surfaceClips = {wood, snow};
    steps->defaultClip = dirt;
    steps->waterClip = water;
    return *steps;
  }

  // Moves `object` along x at `speed` for `seconds`.
  void Walk(engine::SceneObject& object, float speed, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      Vec3 p = object.transform().position();
      object.transform().SetPosition({p.x + speed * static_cast<float>(kFrame), p.y, p.z});
      Frames(1);
    }
  }

  engine::AudioClipPtr wood = engine::AudioClip::Create("footstepWood", 0.25);
  engine::AudioClipPtr snow = engine::AudioClip::Create("footstepSnow", 0.25);
  engine::AudioClipPtr dirt = engine::AudioClip::Create("footstepDirt", 0.25);
  engine::AudioClipPtr water = engine::AudioClip::Create("footstepWater", 0.25);
};

TEST_F(FootstepsTest, TheSurfaceUnderTheFeetPicksTheClip) {
  auto& walker = engine.CreateObject("Walker");
  kit::Footsteps& steps = Fit(walker);
  struct Case {
    const char* tag;
    engine::AudioClipPtr clip;
  } cases[] = {{"Wood", wood}, {"Snow", snow}, {"Untagged", dirt}, {"Metal", dirt}};
  for (const Case& c : cases) EXPECT_EQ(steps.ClipFor(c.tag), c.clip) << c.tag;

  walker.transform().SetPosition({-5, 0, 0});
  Frames(1);
  Walk(walker, 4, 2.1);  // 8.4 m on the boards: five strides of 1.6 m
  EXPECT_EQ(steps.steps, 5);
  EXPECT_EQ(steps.lastClip, wood);
  Walk(walker, 4, 3);  // on into the snow
  EXPECT_EQ(steps.lastClip, snow);
}

TEST_F(FootstepsTest, StandingShufflingOrFlyingMakesNoSound) {
  auto& walker = engine.CreateObject("Walker");
  kit::Footsteps& steps = Fit(walker);
  Frames(1);
  Frames(100);
  Walk(walker, 0.3f, 10);  // 3 m at a shuffle
  EXPECT_EQ(steps.steps, 0);
  walker.transform().SetPosition({0, 5, 0});  // high above the ground: nothing stood on
  Frames(1);
  Walk(walker, 4, 2);
  EXPECT_EQ(steps.steps, 0);
}

TEST_F(FootstepsTest, ThePlayerIsHeardOnlyOnHisFeetAndQuickerWhenRunning) {
  PlayerRig rig = PlayerRig::Build(engine, {-15, 0.05f, 0});
  rig.input->SetEnabled(false);  // the controls are written here
  rig.root->transform().SetEulerAngles({0, 90, 0});
  kit::Footsteps& steps = Fit(*rig.root);
  Seconds(0.2);
  rig.input->moveY = 1;
  Seconds(4);
  int walked = steps.steps;
  EXPECT_GE(walked, 8);  // 4 m/s over 1.6 m strides
  EXPECT_EQ(steps.lastClip, wood);
  rig.input->runHold = true;
  Seconds(4);
  int ran = steps.steps - walked;
  EXPECT_GT(ran, walked);  // 7 m/s over 2.2 m strides
  rig.input->runHold = false;
  rig.body->Teleport({-15, 30, 0});
  Frames(1);
  int before = steps.steps;
  Seconds(1);  // falling, still pressing forward
  EXPECT_EQ(steps.steps, before);
}

}  // namespace
}  // namespace kittest
